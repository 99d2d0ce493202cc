// Files and folders by name. Every call that fails sets the last error.
//
// Both '/' and '\' separate, and a name that starts with either is absolute. A name on a drive ("C:...") or a
// share ("\\server\...") is only text here: nothing is found under it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/files/file.h"
#include "vxplatform/types.h"

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

VXPLATFORM_API BOOL PathFileExistsA(const char* path);
VXPLATFORM_API DWORD GetFileAttributesA(const char* path);
// Only FILE_ATTRIBUTE_READONLY is kept.
VXPLATFORM_API BOOL SetFileAttributesA(const char* path, DWORD attributes);

// Makes one folder. Fails with ERROR_ALREADY_EXISTS when the name is taken.
VXPLATFORM_API BOOL CreateDirectoryA(const char* path);
// Refuses a file that is read-only or open.
VXPLATFORM_API BOOL DeleteFileA(const char* path);
// Never replaces an existing file. Refuses a file that is open.
VXPLATFORM_API BOOL MoveFileA(const char* from, const char* to);
// A copy that fails leaves an existing `to` as it was. Only a plain file is copied: a device or a pipe is
// ERROR_ACCESS_DENIED.
VXPLATFORM_API BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists);

namespace Platform {

// Whom a file that a call below makes or writes by name is kept for.
//
// kShared: as the system and the umask make it, and links are followed wherever they lead.
// kPrivate: one of the user's own files, which the program keeps for the one who runs it: settings, registry
// keys, the event log, and their locks and staged files. A folder that is made is 0700 and a file 0600, so
// nobody else may read or lock them; one that is there keeps the mode that it has. A link on the way or at
// the name is followed only when the user or the superuser made it. Another's fails with
// ERROR_ACCESS_DENIED, which standard error hears of, and nothing at its end is written, made or locked.
enum class Privacy { kShared, kPrivate };

// Hears of each link that a kPrivate call refused, in a line that names the link and the user who made it,
// after standard error has. Any thread may call it; answers the handler before.
using RefusedLinkHandler = std::function<void(const std::string& notice)>;
VXPLATFORM_API RefusedLinkHandler SetRefusedLinkHandler(RefusedLinkHandler handler);

constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// True for a name that starts with a drive letter and a colon, or with two backslashes.
VXPLATFORM_API bool IsDriveOrShareName(std::string_view path);

// The name as the system takes it: every separator a '/'.
VXPLATFORM_API std::string NativePath(std::string_view path);

// `path` made absolute against the working folder, with "." and ".." resolved as text. Separators stay as
// they were written, and a name on a drive or share counts as absolute.
VXPLATFORM_API std::string FullPath(std::string_view path);

// Makes `path` and each missing folder above it. True when the folder is there afterwards.
VXPLATFORM_API bool CreateFolders(std::string_view path, Privacy privacy = Privacy::kShared);

// Nothing, with ERROR_ACCESS_DENIED, for anything but a plain file. It reads with GENERIC_READ and shares
// both, so a file that somebody keeps from readers is a sharing violation.
VXPLATFORM_API std::optional<std::string> ReadWholeFile(std::string_view path);

// Gives the file these contents, on disk, or fails and leaves it as it was: whatever happens to the process
// or the machine, nobody ever sees a part of them. The file keeps its permissions; a read-only one is
// refused, and so is one that is open. Its write time is later than it was before, however coarse or wrong
// the machine's clock is. A writer that dies leaves nothing that lasts: the new contents have no name until
// they are whole, or else a staged one (".staged-<process>-<number>") that the next writer in the folder
// clears away.
VXPLATFORM_API bool ReplaceFileContents(std::string_view path, std::string_view contents,
                                        Privacy privacy = Privacy::kShared);

// The same for a new file. Fails with ERROR_FILE_EXISTS when the name is taken, even at the last moment.
VXPLATFORM_API bool CreateFileWithContents(std::string_view path, std::string_view contents,
                                           Privacy privacy = Privacy::kShared);

// Names inside a folder that others may plant links in. Each step of the name, and each link on the way, must
// stay inside `folder`: a ".." above it, an absolute name or link, or a link to anything outside fails with
// ERROR_ACCESS_DENIED, and nothing outside is read, written or made. A link from one name of the folder to
// another is followed, so a write lands on its target and the link stays.

// Whether anything stands at the name itself, a link included, wherever it leads.
VXPLATFORM_API bool ExistsBeneath(std::string_view folder, std::string_view name);

// Makes each missing folder that `name` lies in. True when they are all there afterwards.
VXPLATFORM_API bool CreateFoldersBeneath(std::string_view folder, std::string_view name);

// ReplaceFileContents for the file that `name` stands for; a new file where there is none. With
// `permissions` (GetFilePermissions, file.h) the contents have those from the start, and otherwise the file
// keeps its own, or a new one gets the usual.
VXPLATFORM_API bool ReplaceFileContentsBeneath(std::string_view folder, std::string_view name,
                                               std::string_view contents,
                                               std::optional<uint32_t> permissions = std::nullopt);

// CopyFileA without replacing, of a plain file `from` beneath `fromFolder` to `to` beneath `toFolder`.
VXPLATFORM_API bool CopyFileBeneath(std::string_view fromFolder, std::string_view from,
                                    std::string_view toFolder, std::string_view to);

// Adds `bytes` at the end of the plain file `path`, which is made if it is missing: all of them or, on a full
// disk, none, and never mixed with what other threads and processes append this way at the same time.
// Anything but a plain file is refused at once with ERROR_ACCESS_DENIED, a pipe too, whether anybody reads
// it or not, and so is a read-only file. It waits at most a second for the others' turns, and then fails
// with ERROR_LOCK_VIOLATION, so that one who stops in the middle of a turn holds up nobody for good. Once a
// turn has not come in time, later appends to the same file in this process try only once, until one gets
// its turn: a holder that never lets go costs a second, not a second a line.
VXPLATFORM_API bool AppendToFile(std::string_view path, std::string_view bytes,
                                 Privacy privacy = Privacy::kShared);

// In nanoseconds since 1970-01-01 UTC.
VXPLATFORM_API std::optional<int64_t> LastWriteTime(std::string_view path);

// Keeps out everyone else, in any thread or process, who asks for the lock on the same folder. It guards the
// reading, changing and replacing of a file in that folder. The constructor waits its turn, in the order in
// which they asked as FileLock does, and gives up once the one in front has kept its place for
// kFolderLockPatienceMilliseconds: anybody who may open the folder may lock it, and one who never lets go
// holds up nobody for good. After such a wait, later locks of the folder in this process only take it when
// it is free, until one has had it again.
inline constexpr DWORD kFolderLockPatienceMilliseconds = 3000;

class VXPLATFORM_API FolderLock {
 public:
  explicit FolderLock(std::string_view folder, Privacy privacy = Privacy::kShared);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when the folder cannot be opened, or somebody kept it too long (ERROR_LOCK_VIOLATION).
  bool IsHeld() const { return m_descriptor >= 0; }

 private:
  int m_descriptor = -1;
};

// Keeps out everyone else, in any thread or process, who asks for the lock on the same file. The lock hangs
// on an empty companion, "<path>.lock", so it holds while the file itself is replaced, and a companion that
// is taken away and made again is the new one's lock.
//
// Those who ask take turns in the order in which they asked; one who has just let go and asks again comes
// after those who were waiting. Without patience the constructor never waits: it takes the lock only when it
// is free and nobody is waiting for it. With patience it waits for its turn for as long as the line moves,
// and gives up once the one in front has kept its place for `patienceMilliseconds`. A wait so grows with the
// number of those in front, never with how often they ask.
//
// With kPrivate the companion lies beside the file that a link of the user's leads to, and one that is the
// user's and that others may read is made private, so that they cannot take its place again.
class VXPLATFORM_API FileLock {
 public:
  explicit FileLock(std::string_view path, DWORD patienceMilliseconds = 0,
                    Privacy privacy = Privacy::kShared);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when someone else has it or comes first (ERROR_LOCK_VIOLATION), or the companion cannot be opened.
  bool IsHeld() const { return m_descriptor >= 0; }

 private:
  int m_descriptor = -1;
};

// The folder part of `path` with its last separator; "./" when it has none.
VXPLATFORM_API std::string FolderOf(std::string_view path);

}  // namespace Platform
