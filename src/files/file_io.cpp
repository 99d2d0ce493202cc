#include "vxtools/files/file_io.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "files/file_access.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

constinit std::atomic<uint32_t> bytesMoved = 0;

namespace {

constexpr int32_t kRequestTooLarge = 1;

void ClearIOError() { VXSetLastIOError(ERROR_SUCCESS); }

// Each passes the thread's last error on and answers false.
bool FailOn(HANDLE file) {
  DealWithPossibleNetError(GetLastError(), file, nullptr);
  return false;
}

bool FailOn(HANDLE file, FileErrorCode code, const Util::SourceContext& where) {
  const DWORD error = GetLastError();
  FailOn(file);
  ErrorHandler(kModuleFiles, where, code, static_cast<int32_t>(error), kAbortOperation, kShowError);
  return false;
}

void Delete(const char* path, const char* nameToReport) {
  ClearIOError();
  if (!DeleteFileA(path)) DealWithPossibleNetError(GetLastError(), nullptr, nameToReport);
}

bool ClearReadOnly(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Starts a read or write: answers its length, or none when that is too large.
std::optional<DWORD> BeginTransfer(unsigned size, unsigned count, FileErrorCode code) {
  ClearIOError();
  bytesMoved = 0;
  const uint64_t length = uint64_t{size} * count;
  if (length <= kMaxTransfer) return static_cast<DWORD>(length);
  ErrorHandler(kModuleFiles, VX_HERE, code, kRequestTooLarge, kAbortOperation, kShowError);
  return std::nullopt;
}

// GlueRead with a count of its own: a background writer may set the shared one at any moment.
std::optional<DWORD> Read(void* buffer, unsigned size, unsigned count, HANDLE file) {
  const auto length = BeginTransfer(size, count, kReadFailed);
  DWORD read = 0;
  if (!length || !(ReadFile(file, buffer, *length, &read) || FailOn(file))) return std::nullopt;
  bytesMoved = read;
  return read;
}

bool MovePosition(HANDLE file, int64_t distance, DWORD origin, FileErrorCode code,
                  int64_t* position = nullptr) {
  ClearIOError();
  return SetFilePointerEx(file, distance, position, origin) || FailOn(file, code, VX_HERE);
}

struct Line {
  size_t length;    // Of the text.
  size_t consumed;  // With its line end.
};

// The first line of `bytes`, of which no more than `room` characters can be taken.
Line FirstLine(std::string_view bytes, size_t room) {
  const size_t end = bytes.substr(0, bytes.find('\0')).find_first_of("\r\n");
  if (end > room) return {std::min(bytes.size(), room), std::min(bytes.size(), room)};
  return {end, end + (bytes.substr(end).starts_with("\r\n") ? 2 : 1)};
}

}  // namespace

bool WasCutShort(DWORD written) {
  return written > 0 && (GetLastError() == ERROR_DISK_FULL || GetLastError() == ERROR_FILE_TOO_LARGE);
}

HANDLE OpenResolved(const GlueFSSpecTag& spec, DWORD access, DWORD shareMode, DWORD disposition,
                    DWORD flags) {
  const std::string name = ResolvedName(spec);
  if (name.size() > MAX_PATH && name != spec.name) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(name.c_str(), access, shareMode, disposition, flags);
}

HANDLE GlueOpen(const GlueFSSpecTag* spec, GlueOpenTag mode) {
  const bool writes = mode == kOpenReadWrite || mode == kOpenReadWriteExclusive;
  const bool shares = mode == kOpenReadWrite || mode == kOpenRead;
  const HANDLE file = OpenResolved(*spec, GENERIC_READ | (writes ? GENERIC_WRITE : 0),
                                   shares ? FILE_SHARE_READ : 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  VXSetLastIOError(file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS);
  return file;
}

void GlueClose(HANDLE file) {
  // Callers close what a failed open gave them, and an invalid handle would end the process.
  VXSetLastIOError(CloseHandle(file) ? ERROR_SUCCESS : GetLastError());
}

ScopedFile::~ScopedFile() {
  if (*this) CloseHandle(m_file);
}

bool GlueCreate(const GlueFSSpecTag* spec, FileTypeTag /*type*/) {
  ClearIOError();
  const ScopedFile file(
      CreateFileA(spec->name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
  if (file) return true;

  const DWORD error = GetLastError();
  DealWithPossibleNetError(error, nullptr, spec->name);
  SetLastError(error);
  WarnFileMessage(WarningMessageTexts::kCannotCreateFile);
  return false;
}

void GlueDelete(const GlueFSSpecTag* spec) { Delete(spec->name, spec->name); }

void GFileDelete(const Util::TString& path) { Delete(path.c_str(), nullptr); }

void GlueForceDelete(const GlueFSSpecTag* spec) {
  ClearIOError();
  ClearReadOnly(spec->name);
  DeleteFileA(spec->name);
}

bool GlueRename(const GlueFSSpecTag* spec, const char* newName) {
  ClearIOError();
  return MoveFileA(spec->name, newName);
}

void GlueMakeWritable(const GlueFSSpecTag* spec) {
  ClearIOError();
  if (!ClearReadOnly(spec->name)) DealWithPossibleNetError(GetLastError(), nullptr, spec->name);
}

bool GlueExists(const GlueFSSpecTag* spec) { return GFileExists(spec->name); }

bool GFileExists(const Util::TString& path) {
  ClearIOError();
  return Platform::AnyFileMatches(path.c_str());
}

bool GlueRead(void* buffer, unsigned size, unsigned count, HANDLE file) {
  return Read(buffer, size, count, file).has_value();
}

bool GlueWrite(const void* buffer, unsigned size, unsigned count, HANDLE file) {
  const auto length = BeginTransfer(size, count, kWriteFailed);
  if (!length) return false;
  DWORD written = 0;
  const bool succeeded = WriteFile(file, buffer, *length, &written);
  if (!succeeded && !WasCutShort(written)) return FailOn(file);

  bytesMoved = written;
  if (!succeeded) {
    VXSetLastIOError(ERROR_DISK_FULL);
    VXWarnMsgO(nullptr, VX_HERE, WarningMessageTexts::kDiskFull, false);
  }
  return succeeded;
}

bool GluePuts(const char* text, HANDLE file) {
  ClearIOError();
  const std::string line = std::string(text) + '\n';
  DWORD written = 0;
  const bool succeeded = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written);
  bytesMoved = succeeded ? written : 0;
  if (succeeded) return true;
  if (WasCutShort(written)) SetLastError(ERROR_HANDLE_DISK_FULL);
  return FailOn(file, kWriteFailed, VX_HERE);
}

bool GlueGets(char* buffer, unsigned size, HANDLE file) {
  if (size < 2) return false;
  const std::optional<std::string> line = GlueGetLine(size - 1, file);
  if (!line) return false;
  Util::CopyText(buffer, size, *line);
  return true;
}

std::optional<std::string> GlueGetLine(unsigned room, HANDLE file) {
  if (room == 0) return std::nullopt;
  // Two bytes beyond the room show whether a line that just fits is followed by its end.
  constexpr size_t kLookAhead = 2;
  const size_t taken = std::min<size_t>(room, kMaxTransfer - kLookAhead);
  std::string bytes(taken + kLookAhead, '\0');
  bytes.resize(Read(bytes.data(), static_cast<unsigned>(bytes.size()), 1, file).value_or(0));
  if (bytes.empty()) return std::nullopt;

  const Line line = FirstLine(bytes, taken);
  if (line.consumed < bytes.size() && !GlueSkip(file, -static_cast<int32_t>(bytes.size() - line.consumed))) {
    return std::nullopt;
  }
  bytesMoved = static_cast<uint32_t>(line.consumed);
  bytes.resize(line.length);
  return bytes;
}

uint32_t GlueBytesTransfered() { return bytesMoved; }

bool GlueSeek(HANDLE file, int32_t position) { return MovePosition(file, position, FILE_BEGIN, kSeekFailed); }

bool GlueSkip(HANDLE file, int32_t distance) {
  return MovePosition(file, distance, FILE_CURRENT, kSkipFailed);
}

bool GlueToEOF(HANDLE file) { return MovePosition(file, 0, FILE_END, kMoveToEndFailed); }

int32_t GlueTell(HANDLE file) {
  int64_t position = -1;
  MovePosition(file, 0, FILE_CURRENT, kTellFailed, &position);
  return static_cast<int32_t>(position);
}

int32_t GlueSize(HANDLE file) { return static_cast<int32_t>(GlueSizeEx(file)); }

int64_t GlueSizeEx(HANDLE file) {
  ClearIOError();
  int64_t size = -1;
  if (file && !GetFileSizeEx(file, &size)) FailOn(file);
  return size;
}

bool GlueFlush(HANDLE file) {
  ClearIOError();
  return FlushFileBuffers(file) || FailOn(file);
}

uint32_t GFileCountTextLines(HANDLE file) {
  constexpr unsigned kBlockSize = 30720;
  const WaitCursor waiting;
  if (!GlueSeek(file, 0)) return 0;

  std::vector<char> block(kBlockSize);
  uint32_t lines = 0;
  char previous = '\0';
  while (const DWORD read = Read(block.data(), kBlockSize, 1, file).value_or(0)) {
    for (const char c : std::string_view(block.data(), read)) {
      lines += c == '\r' || (c == '\n' && previous != '\r');
      previous = c;
    }
  }
  // A failed read stays on record, since the count alone cannot tell of it.
  const uint32_t readError = VXGetLastIOError();
  if (GlueSeek(file, 0)) VXSetLastIOError(readError);
  return lines;
}

char* GetSystemErrorText(uint32_t error) {
  static char text[256];
  Util::CopyText(text, Platform::ErrorText(error != ERROR_SUCCESS ? error : GetLastError()));
  return text;
}

void WarnFileMessage(int32_t entry) {
  const char* reason = GetSystemErrorText(GetLastError());
  const Util::TString text = GetVXWinString(kWarningMessageList, static_cast<uint16_t>(entry));
  VXWarnMsgO(nullptr, VX_HERE, ParamString(text.c_str(), {reason}).c_str(), false);
}
