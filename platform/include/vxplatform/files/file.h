// Open files, by handle. Every call that fails sets the last error.
//
// Share modes hold between all handles that this layer opens, in this process and in others, and lapse with
// the process. They are advisory: a program that does not use this layer is not stopped. They belong to the
// file, not to the name it was opened by.
//
// Closing any descriptor of a file takes away every POSIX lock that the process holds on it. So this layer
// keeps a table of the files that its handles hold, by device and inode, and never closes a descriptor of a
// file that the process still holds through another handle: not when a handle closes, nor when an open is
// refused, nor in any call that looks into a file by name. Such a descriptor is set aside, and closed with
// the file's last handle. Whoever lets another library (SQLite) open a file must therefore hold a handle of
// it first, and keep it for as long as that library has the file open; then no call of this layer in the
// process takes that library's locks away.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 1;
inline constexpr DWORD FILE_SHARE_WRITE = 2;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_FLAG_NO_BUFFERING = 0x20000000;   // Accepted; the page cache stays in use.
inline constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;  // A write returns once it is on the disk.

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

// Answers the handle, which is never null, or INVALID_HANDLE_VALUE. A file is emptied only once the share
// modes have let the caller in, and only when no other handle, in any process, has it open for reading or
// writing: else it is a sharing violation, as it is to be emptied from under them. A read-only file does not
// open for writing, not even for the superuser. Opening never waits: a pipe opens at once, whether anybody is
// at its other end or not.
VXPLATFORM_API HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, DWORD disposition,
                                  DWORD flagsAndAttributes);
VXPLATFORM_API BOOL CloseHandle(HANDLE file);

// Reads fewer bytes than asked only at the end of the file.
VXPLATFORM_API BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead);
// Succeeds only when every byte was written; `bytesWritten` says how far a failed write came.
VXPLATFORM_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten);

// `newPosition` may be null.
VXPLATFORM_API BOOL SetFilePointerEx(HANDLE file, int64_t distance, int64_t* newPosition, DWORD origin);
VXPLATFORM_API BOOL GetFileSizeEx(HANDLE file, int64_t* size);
// Cuts or extends the file at the current position. Cutting it short is a sharing violation while another
// handle, in any process, has it open for reading or writing.
VXPLATFORM_API BOOL SetEndOfFile(HANDLE file);
VXPLATFORM_API BOOL FlushFileBuffers(HANDLE file);

// What a handle reads: only FILE_TYPE_DISK, a plain file, has a length at which its reads end. A device gives
// FILE_TYPE_CHAR, a pipe or a socket FILE_TYPE_PIPE, and anything else FILE_TYPE_UNKNOWN, as does a failure
// (with the last error set).
inline constexpr DWORD FILE_TYPE_UNKNOWN = 0;
inline constexpr DWORD FILE_TYPE_DISK = 1;
inline constexpr DWORD FILE_TYPE_CHAR = 2;
inline constexpr DWORD FILE_TYPE_PIPE = 3;
VXPLATFORM_API DWORD GetFileType(HANDLE file);

namespace Platform {

// CreateFileA for `name` inside `folder`, a folder that others may plant links in. Each step of `name` and
// each link on the way must stay inside `folder`: a ".." above it, an absolute name or link, or a link to
// anything outside fails with ERROR_ACCESS_DENIED, and nothing outside is opened or made.
VXPLATFORM_API HANDLE CreateFileBeneath(std::string_view folder, std::string_view name, DWORD access,
                                        DWORD shareMode, DWORD disposition, DWORD flagsAndAttributes);

// Who may read, write and run the open file: its permission bits (0777 at most, as chmod takes them).
// Nothing, with the last error set, when they cannot be read.
VXPLATFORM_API std::optional<uint32_t> GetFilePermissions(HANDLE file);

}  // namespace Platform
