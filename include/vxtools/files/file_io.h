// Opening, reading, writing and removing files.
//
// Every operation first clears the last I/O error (core/net_errors.h). Unless it says otherwise, one that
// fails hands its system error to DealWithPossibleNetError: that records it, warns of a full disk, and ends
// the process when the network or the device is gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// ---- By name. Only GlueOpen takes a relative name from the start-up folder.

enum GlueOpenTag : int {
  kOpenReadWrite = 0,  // Others may read.
  kOpenRead = 1,       // Others may read.
  kOpenReadWriteExclusive = 2,
  kOpenReadExclusive = 3,
};

// Opens an existing file. On failure it answers INVALID_HANDLE_VALUE and only records the error.
VXTOOLS_API HANDLE GlueOpen(const GlueFSSpecTag* spec, GlueOpenTag mode);
VXTOOLS_API void GlueClose(HANDLE file);

// Closes a file at the end of a scope.
class ScopedFile {
 public:
  explicit ScopedFile(HANDLE file) : m_file(file) {}
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;
  // The last I/O error stays as it is, so that a failure inside the scope can still be read after it.
  VXTOOLS_API ~ScopedFile();

  explicit operator bool() const { return m_file != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_file; }

 private:
  HANDLE m_file;
};

// What a new file is for. It makes no difference to the file.
enum FileTypeTag : int { kFileTypeData = 0, kFileTypeText = 1 };

// Makes a new, empty file. A failure, also because the file exists, is shown to the user.
VXTOOLS_API bool GlueCreate(const GlueFSSpecTag* spec, FileTypeTag type);

VXTOOLS_API void GlueDelete(const GlueFSSpecTag* spec);
VXTOOLS_API void GFileDelete(const Util::TString& path);
// Deletes even a read-only file, and reports nothing.
VXTOOLS_API void GlueForceDelete(const GlueFSSpecTag* spec);

// Never replaces a file, and reports nothing.
VXTOOLS_API bool GlueRename(const GlueFSSpecTag* spec, const char* newName);
VXTOOLS_API void GlueMakeWritable(const GlueFSSpecTag* spec);

// The last name of the path may hold the wildcards '*' and '?'.
VXTOOLS_API bool GlueExists(const GlueFSSpecTag* spec);
VXTOOLS_API bool GFileExists(const Util::TString& path);

// ---- By handle

// The most that one read or write may ask for. More is an internal error, and moves nothing.
inline constexpr uint32_t kMaxTransfer = 65534;

// Move `size` times `count` bytes. A read that meets the end of the file still succeeds.
VXTOOLS_API bool GlueRead(void* buffer, unsigned size, unsigned count, HANDLE file);
VXTOOLS_API bool GlueWrite(const void* buffer, unsigned size, unsigned count, HANDLE file);

// Writes `text` and a line feed.
VXTOOLS_API bool GluePuts(const char* text, HANDLE file);

// Reads one line into `size` bytes, without its end (CR, LF or CR LF) and always terminated. What does not
// fit is left for the next call. False, with `buffer` unchanged, at the end of the file or for a size
// below 2.
VXTOOLS_API bool GlueGets(char* buffer, unsigned size, HANDLE file);

// The line that GlueGets would read with `room` + 1 bytes, as the bytes themselves: a NUL in it, which would
// cut GlueGets's text short, stays. Nothing at the end of the file or for no room.
VXTOOLS_API std::optional<std::string> GlueGetLine(unsigned room, HANDLE file);

// The bytes that the last read or write moved.
VXTOOLS_API uint32_t GlueBytesTransfered();

// Move from the start, from the current position, and to the end. A failure is also an internal error.
VXTOOLS_API bool GlueSeek(HANDLE file, int32_t position);
VXTOOLS_API bool GlueSkip(HANDLE file, int32_t distance);
VXTOOLS_API bool GlueToEOF(HANDLE file);

// Each answers -1 on failure.
VXTOOLS_API int32_t GlueTell(HANDLE file);
VXTOOLS_API int32_t GlueSize(HANDLE file);
VXTOOLS_API int64_t GlueSizeEx(HANDLE file);

VXTOOLS_API bool GlueFlush(HANDLE file);

// The line ends in the whole file. The position is left at its start.
VXTOOLS_API uint32_t GFileCountTextLines(HANDLE file);

// ---- Messages

// The system's sentence for `error` (0: the thread's last), or the empty text. It lasts until the next call.
VXTOOLS_API char* GetSystemErrorText(uint32_t error);

// Shows a warning of the host whose "%1" is the text of the thread's last error.
VXTOOLS_API void WarnFileMessage(int32_t entry);
