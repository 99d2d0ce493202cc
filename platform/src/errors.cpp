/*
 * Keeps one last-error code per thread and turns errno numbers into such codes, and codes into
 * English sentences. Both conversions are linear searches through constant tables and neither
 * touches the stored code: a caller that wants a translated errno remembered passes it to
 * SetLastError itself. Numbers and codes that have no row get a fallback answer instead of a
 * failure.
 */
#include "vxplatform/errors.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

// One for each thread, so a failure on one cannot overwrite the code that another is about to
// read.
thread_local DWORD lastError = ERROR_SUCCESS;

// Several numbers may share a code, as EACCES, EPERM and EISDIR do, so the table cannot be read
// backwards. The search stops at the first match: a second row for the same number would have no
// effect.
struct Translation {
  int number;
  DWORD error;
};

// EBADF is absent on purpose: the kernel also gives it for a sound descriptor that lacks the access asked.
constexpr Translation kTranslations[] = {
    {0, ERROR_SUCCESS},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {ENOEXEC, ERROR_BAD_FORMAT},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {ENOTSUP, ERROR_NOT_SUPPORTED},
    {ENODEV, ERROR_DEV_NOT_EXIST},
    {ENETDOWN, ERROR_UNEXP_NET_ERR},
    {ENETUNREACH, ERROR_UNEXP_NET_ERR},
    {EHOSTDOWN, ERROR_UNEXP_NET_ERR},
    {EHOSTUNREACH, ERROR_UNEXP_NET_ERR},
    {ESTALE, ERROR_NETNAME_DELETED},
    {ENOTCONN, ERROR_NETNAME_DELETED},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EFAULT, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ESPIPE, ERROR_SEEK_ON_DEVICE},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EFBIG, ERROR_FILE_TOO_LARGE},
    {EIO, ERROR_IO_DEVICE},
};

struct Description {
  DWORD error;
  const char* text;
};

// Every code that ErrorFromErrno can return has a row here, its fallback included. A code added to
// kTranslations needs one too, or ErrorText has nothing to say about it.
constexpr Description kDescriptions[] = {
    {ERROR_SUCCESS, "No error occurred."},
    {ERROR_FILE_NOT_FOUND, "The file does not exist."},
    {ERROR_PATH_NOT_FOUND, "The folder does not exist."},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many files are open."},
    {ERROR_ACCESS_DENIED, "Permission is denied."},
    {ERROR_INVALID_HANDLE, "The file is not open."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory."},
    {ERROR_BAD_FORMAT, "The file has the wrong format."},
    {ERROR_NOT_SAME_DEVICE, "The file cannot be moved to another disk."},
    {ERROR_WRITE_PROTECT, "The disk is read-only."},
    {ERROR_GEN_FAILURE, "The system refused the request."},
    {ERROR_SHARING_VIOLATION, "The file is in use."},
    {ERROR_LOCK_VIOLATION, "The file is locked."},
    {ERROR_HANDLE_DISK_FULL, "The disk is full."},
    {ERROR_NOT_SUPPORTED, "The system does not support the request."},
    {ERROR_DEV_NOT_EXIST, "The device is no longer there."},
    {ERROR_UNEXP_NET_ERR, "The network cannot be reached."},
    {ERROR_NETNAME_DELETED, "The network connection was lost."},
    {ERROR_FILE_EXISTS, "The file already exists."},
    {ERROR_INVALID_PARAMETER, "An argument is not valid."},
    {ERROR_NET_WRITE_FAULT, "Writing over the network failed."},
    {ERROR_DISK_FULL, "The disk is full."},
    {ERROR_INSUFFICIENT_BUFFER, "The buffer is too small."},
    {ERROR_INVALID_NAME, "The name is not valid."},
    {ERROR_MOD_NOT_FOUND, "The module does not exist."},
    {ERROR_NEGATIVE_SEEK, "The position lies before the start of the file."},
    {ERROR_SEEK_ON_DEVICE, "The device has no position."},
    {ERROR_DIR_NOT_EMPTY, "The folder is not empty."},
    {ERROR_BAD_PATHNAME, "The path is not valid."},
    {ERROR_ALREADY_EXISTS, "The name is already taken."},
    {ERROR_FILENAME_EXCED_RANGE, "The name is too long."},
    {ERROR_FILE_TOO_LARGE, "The file is too large."},
    {ERROR_MORE_DATA, "There is more data than fits."},
    {ERROR_NO_MORE_ITEMS, "There are no more items."},
    {ERROR_REGISTRY_CORRUPT, "A file of the registry is damaged."},
    {ERROR_KEY_DELETED, "The registry key has been deleted."},
    {ERROR_IO_DEVICE, "The device failed."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "The module has no such resource."},
};

}  // namespace

// Reading leaves the code in place, and nothing here clears it on success, so it is worth asking
// for only after a call has reported failure.
DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

// ENOENT gives ERROR_FILE_NOT_FOUND, while EBADF, which has no row, gives ERROR_GEN_FAILURE. Zero
// gives ERROR_SUCCESS, so a caller has to pass the number before anything resets it.
DWORD Platform::ErrorFromErrno(int number) {
  const auto* found = std::ranges::find(kTranslations, number, &Translation::number);
  return found == std::end(kTranslations) ? ERROR_GEN_FAILURE : found->error;
}

// The result is never null and points to a literal, so it stays valid and must not be freed. An
// unknown code gives an empty string.
const char* Platform::ErrorText(DWORD error) {
  const auto* found = std::ranges::find(kDescriptions, error, &Description::error);
  return found == std::end(kDescriptions) ? "" : found->text;
}
