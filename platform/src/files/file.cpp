/*
 * Implements file handles on POSIX descriptors, with share modes that hold between processes as
 * well as between two handles of one process. An open goes through OpenFlags and then Admit, which
 * inspects the file, claims its share mode and only then empties it. Failures set the last error
 * and come back as false, an invalid handle or an empty result. The helpers that translate errno
 * must run before another system call changes it.
 */
#include "vxplatform/files/file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <limits>
#include <optional>

#include "descriptor.h"
#include "vxplatform/files/file_system.h"

namespace Platform {
namespace {

// A handle advertises what it does and what it forbids by holding shared locks on four bytes that lie beyond
// any real data. The locks belong to the open file, so they also tell two handles of one process apart.
enum Mark : off_t {
  // The four marks take consecutive offsets, from the maximum less 8 to the maximum less 5, so
  // each one-byte range still ends within off_t. Every program that is to respect the others'
  // share modes must use the same offsets.
  kReads = std::numeric_limits<off_t>::max() - 8,
  kWrites,
  kForbidsReading,
  kForbidsWriting,
};

// The lock is shared, so any number of handles can hold the same mark, and the call fails at once
// instead of waiting. The system drops the mark when the open file is closed.
bool SetMark(int descriptor, Mark mark) {
  struct flock range = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = mark, .l_len = 1};
  return fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

// Asks whether an exclusive lock would fit, without placing one. Locks of the same open file never
// conflict, so the caller's own marks do not count. A query that fails counts as no mark.
bool OthersHaveMark(int descriptor, Mark mark) {
  struct flock range = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = mark, .l_len = 1};
  return fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// A reader that shares only reading sets kReads and looks for kForbidsReading, then sets
// kForbidsWriting and looks for kWrites; a writer that is already there makes it fail. Marks set
// before a failure stay until the caller closes the descriptor.
bool ClaimShareMode(int descriptor, DWORD access, DWORD shareMode) {
  const struct {
    bool applies;
    Mark own, opposed;
  } claims[] = {
      {(access & GENERIC_READ) != 0, kReads, kForbidsReading},
      {(access & GENERIC_WRITE) != 0, kWrites, kForbidsWriting},
      {!(shareMode & FILE_SHARE_READ), kForbidsReading, kReads},
      {!(shareMode & FILE_SHARE_WRITE), kForbidsWriting, kWrites},
  };
  // Each mark is set before its opposite is looked for, so of two racing opens at least one sees the other.
  for (const auto& claim : claims) {
    if (!claim.applies) continue;
    if (!SetMark(descriptor, claim.own)) {
      return errno == EAGAIN || errno == EACCES ? Fail(ERROR_SHARING_VIOLATION)
                                                : FailOnDescriptor(descriptor);
    }
    if (OthersHaveMark(descriptor, claim.opposed)) return Fail(ERROR_SHARING_VIOLATION);
  }
  return true;
}

int OpenFlags(DWORD access, DWORD disposition, DWORD flags) {
  // A shared lock needs read access, so a writer reads too. Without O_NONBLOCK a pipe would not open until a
  // writer came; it is cleared once the file is open.
  int result = O_CLOEXEC | O_NONBLOCK | (access & GENERIC_WRITE ? O_RDWR : O_RDONLY);
  if (disposition == CREATE_NEW) result |= O_CREAT | O_EXCL;
  // O_TRUNC is left out on purpose: it would empty the file before Admit has looked at the share
  // modes.
  if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) result |= O_CREAT;
  if (flags & FILE_FLAG_WRITE_THROUGH) result |= O_DSYNC;
  return result;
}

bool Admit(int descriptor, DWORD access, DWORD shareMode, DWORD disposition) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return FailOnDescriptor(descriptor);
  // A folder opens without complaint for reading, so it has to be turned away here.
  if (S_ISDIR(status.st_mode) || ((access & GENERIC_WRITE) && IsReadOnly(status))) {
    return Fail(ERROR_ACCESS_DENIED);
  }
  // Left non-blocking, a read from an empty pipe would fail with EAGAIN instead of waiting for
  // data.
  if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
    return FailOnDescriptor(descriptor);
  if (!S_ISREG(status.st_mode)) return true;  // A device has neither share modes nor a length.
  if (!ClaimShareMode(descriptor, access, shareMode)) return false;
  // Whoever else has the file open would find it gone from under them.
  const bool empties = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (!empties) return true;
  if (IsOpenElsewhere(descriptor)) return Fail(ERROR_SHARING_VIOLATION);
  return ftruncate(descriptor, 0) == 0 || FailOnDescriptor(descriptor);
}

}  // namespace

// Answers false so that callers can write `return call == 0 || Fail(...)`.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// F_GETFD fails only when the descriptor is not open. If it succeeds, EBADF meant the wrong
// access, such as writing through a handle opened for reading.
bool FailOnDescriptor(int descriptor) {
  if (errno != EBADF) return Fail(ErrorFromErrno(errno));
  return Fail(fcntl(descriptor, F_GETFD) < 0 ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED);
}

bool FailOnPath(const std::string& path) {
  // Saved because the call to access below may change errno. For a missing "/a/b/c" the code is
  // ERROR_PATH_NOT_FOUND if "/a/b/" is missing too, else ERROR_FILE_NOT_FOUND.
  const int number = errno;
  if (number == ENOENT && access(FolderOf(path).c_str(), F_OK) != 0) return Fail(ERROR_PATH_NOT_FOUND);
  return Fail(ErrorFromErrno(number));
}

// "data\x.bin" becomes "data/x.bin". An empty name, a drive such as "C:\x" and a network share
// have no counterpart here and are refused.
std::optional<std::string> SystemName(std::string_view path) {
  if (!path.empty() && !IsDriveOrShareName(path)) return NativePath(path);
  SetLastError(ERROR_PATH_NOT_FOUND);
  return std::nullopt;
}

// Goes on after a partial write. A result smaller than the input means that a write failed, and
// errno still holds its reason.
size_t WriteAll(int descriptor, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data() + done, bytes.size() - done));
    if (count <= 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

bool IsOpenElsewhere(int descriptor) {
  return OthersHaveMark(descriptor, kReads) || OthersHaveMark(descriptor, kWrites);
}

// Sets no marks of its own, so looking into a file does not get in the way of others' share modes,
// yet it respects a handle that forbids reading. A closed descriptor means failure, with the last
// error set.
Descriptor OpenToLookInto(const std::string& name) {
  Descriptor file(OpenFiles::Open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) {
    FailOnPath(name);
  } else if (struct stat status; fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
                                 OthersHaveMark(file.Get(), kForbidsReading)) {
    Fail(ERROR_SHARING_VIOLATION);
    return Descriptor(-1);
  }
  return file;
}

// openat2 rejects a mode when nothing is to be created, hence the zero. O_TMPFILE contains the bit
// of O_DIRECTORY, so all its bits are compared; a plain folder open would pass a simple test.
Descriptor OpenBeneath(int folder, const std::string& name, int flags, mode_t mode) {
  // The system resolves the whole name at once, so nobody can swap a step of it for a link meanwhile.
  open_how how = {.flags = static_cast<uint64_t>(flags),
                  .mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode : 0,
                  .resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS};
  return Descriptor(
      static_cast<int>(TEMP_FAILURE_RETRY(syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how))));
}

// EXDEV is how openat2 reports a name that leads out of the folder. The general table would call
// it a move between devices.
bool FailBeneath(const std::string& path) {
  return errno == EXDEV ? Fail(ERROR_ACCESS_DENIED) : FailOnPath(path);
}

HANDLE CreateFileBeneath(std::string_view folder, std::string_view name, DWORD access, DWORD shareMode,
                         DWORD disposition, DWORD flagsAndAttributes) {
  const auto folderName = SystemName(folder);
  const auto fileName = SystemName(name);
  if (!folderName || !fileName) return INVALID_HANDLE_VALUE;
  // O_PATH is enough to resolve names from and needs no read permission on the folder. Only `name`
  // is confined; `folder` itself may lead through links.
  const Descriptor inside(open(folderName->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  Descriptor file =
      inside ? OpenBeneath(inside.Get(), *fileName, OpenFlags(access, disposition, flagsAndAttributes), 0666)
             : Descriptor(-1);
  const bool opened = file     ? Admit(file.Get(), access, shareMode, disposition)
                      : inside ? FailBeneath(*folderName + '/' + *fileName)
                               : FailOnPath(*folderName);
  if (!opened) return INVALID_HANDLE_VALUE;
  OpenFiles::Hold(file.Get());
  // Release gives up ownership, so from here on the caller has to end the handle with CloseHandle.
  return HandleOf(file.Release());
}

std::optional<uint32_t> GetFilePermissions(HANDLE file) {
  struct stat status;
  if (fstat(DescriptorOf(file), &status) != 0) {
    FailOnDescriptor(DescriptorOf(file));
    return std::nullopt;
  }
  // Drops the file type and the special bits: 0100644 gives 0644.
  return status.st_mode & 0777;
}

}  // namespace Platform

using namespace Platform;

HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, DWORD disposition,
                   DWORD flagsAndAttributes) {
  // A null path is treated as an empty one and fails with ERROR_PATH_NOT_FOUND.
  const auto name = SystemName(path ? path : "");
  if (!name) return INVALID_HANDLE_VALUE;
  Descriptor file(OpenFiles::Open(name->c_str(), OpenFlags(access, disposition, flagsAndAttributes), 0666));
  if (!(file ? Admit(file.Get(), access, shareMode, disposition) : FailOnPath(*name)))
    return INVALID_HANDLE_VALUE;
  OpenFiles::Hold(file.Get());
  return HandleOf(file.Release());
}

BOOL CloseHandle(HANDLE file) {
  return OpenFiles::Close(DescriptorOf(file)) || FailOnDescriptor(DescriptorOf(file));
}

// Reads on until the buffer is full or the data ends, so a pipe that delivers in pieces keeps the
// caller waiting. Reaching the end is a success with fewer bytes, possibly none. After an error
// `bytesRead` still counts what arrived before it.
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead) {
  const int descriptor = DescriptorOf(file);
  *bytesRead = 0;
  do {
    const ssize_t count =
        TEMP_FAILURE_RETRY(read(descriptor, static_cast<char*>(buffer) + *bytesRead, size - *bytesRead));
    if (count < 0) return FailOnDescriptor(descriptor);
    if (count == 0) break;
    *bytesRead += static_cast<DWORD>(count);
  } while (*bytesRead < size);
  return TRUE;
}

// `bytesWritten` is set on failure too, and tells how much was written before it.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten) {
  *bytesWritten = static_cast<DWORD>(WriteAll(DescriptorOf(file), {static_cast<const char*>(buffer), size}));
  return *bytesWritten == size || FailOnDescriptor(DescriptorOf(file));
}

BOOL SetFilePointerEx(HANDLE file, int64_t distance, int64_t* newPosition, DWORD origin) {
  // Guards the table below, which the origin indexes directly.
  if (origin > FILE_END) return Fail(ERROR_INVALID_PARAMETER);
  constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const off_t position = lseek(DescriptorOf(file), distance, kWhence[origin]);
  if (position < 0) {
    // Going back 10 bytes from position 4 ends here; the position stays where it was.
    return errno == EINVAL && distance < 0 ? Fail(ERROR_NEGATIVE_SEEK) : FailOnDescriptor(DescriptorOf(file));
  }
  if (newPosition) *newPosition = position;
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, int64_t* size) {
  struct stat status;
  if (fstat(DescriptorOf(file), &status) != 0) return FailOnDescriptor(DescriptorOf(file));
  *size = status.st_size;
  return TRUE;
}

// The position becomes the length. At position 100, a file of 40 bytes grows by 60 zero bytes,
// even while others have it open; one of 200 bytes loses its last 100, but only if nobody else
// does.
BOOL SetEndOfFile(HANDLE file) {
  const int descriptor = DescriptorOf(file);
  int64_t position = 0;
  struct stat status;
  if (!SetFilePointerEx(file, 0, &position, FILE_CURRENT)) return FALSE;
  if (fstat(descriptor, &status) != 0) return FailOnDescriptor(descriptor);
  // Cutting a file short takes from whoever else has it open what they may be reading or writing.
  if (S_ISREG(status.st_mode) && position < status.st_size && IsOpenElsewhere(descriptor)) {
    return Fail(ERROR_SHARING_VIOLATION);
  }
  return ftruncate(descriptor, position) == 0 || FailOnDescriptor(descriptor);
}

BOOL FlushFileBuffers(HANDLE file) {
  return fsync(DescriptorOf(file)) == 0 || FailOnDescriptor(DescriptorOf(file));
}

// FILE_TYPE_UNKNOWN stands both for a failure and for other kinds, such as a folder; only a
// failure sets the last error.
DWORD GetFileType(HANDLE file) {
  struct stat status;
  if (fstat(DescriptorOf(file), &status) != 0) {
    FailOnDescriptor(DescriptorOf(file));
    return FILE_TYPE_UNKNOWN;
  }
  if (S_ISREG(status.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
  return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ? FILE_TYPE_PIPE : FILE_TYPE_UNKNOWN;
}
