#include "vxtools/files/overlapped_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "core/ini_switch.h"
#include "files/background_writer.h"
#include "files/file_access.h"
#include "files/sector_file.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/files/file.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/file_io.h"

namespace {

constexpr uint32_t kAssumedSectorSize = 16384;

bool WritesInBackground() {
  static const bool setting =
      ReadIniSwitch("PREFS", "BackupOverlap", false, GetFileNameForVisibility(kIniVisibleToThisUser));
  return setting;
}

uint32_t SectorSizeOf(const GlueFSSpecTag& spec) {
  Platform::DiskSpace space;
  const bool known = Platform::GetDiskSpace(ResolvedName(spec).c_str(), space) && space.blockSize != 0;
  return known ? space.blockSize : kAssumedSectorSize;
}

void ReportDeferredFailure(DWORD error) {
  if (error == ERROR_DISK_FULL) {
    VXWarnMsgO(nullptr, VX_HERE, WarningMessageTexts::kDiskFull, false);
  } else {
    ErrorHandler(kModuleFiles, VX_HERE, kWriteFailed, static_cast<int32_t>(error), kAbortOperation,
                 kShowError);
  }
}

bool Answer(DWORD result, uint32_t* error) {
  if (error) *error = result;
  return result == ERROR_SUCCESS;
}

}  // namespace

class AnOverlappedFile::Writer {
 public:
  explicit Writer(HANDLE file) : handle(file) {}
  ~Writer() { Close(); }

  DWORD WriteNow(std::span<const BYTE> data) {
    const DWORD error = sectors ? sectors->Write(data) : WriteWhole(handle, data);
    if (error == ERROR_SUCCESS) bytesMoved = static_cast<uint32_t>(data.size());
    return error;
  }

  // Waits for the piece in flight, and answers the error that a background write has left.
  DWORD Settle() { return background ? background->Wait() : ERROR_SUCCESS; }

  // An unbuffered file's writes are meant to have reached the disk, so its data are flushed to it first: a
  // device that fails only as the cache is written back is then still heard of.
  DWORD Close() {
    background.reset();
    const HANDLE file = std::exchange(handle, nullptr);
    if (!file) return ERROR_SUCCESS;
    const DWORD flushing = !sectors || FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    const DWORD closing = CloseHandle(file) ? ERROR_SUCCESS : GetLastError();
    return flushing ? flushing : closing;
  }

  HANDLE handle;
  std::optional<SectorFile> sectors;           // For an unbuffered file.
  std::optional<BackgroundWriter> background;  // When the setting asks for it.
};

AnOverlappedFile::AnOverlappedFile() = default;
AnOverlappedFile::~AnOverlappedFile() = default;

namespace {

// The file's writer with no piece in flight; null when the file is not open.
AnOverlappedFile::Writer* Settled(AnOverlappedFile* file) {
  if (!VX_VERIFY_AS(file->writer, "pFileInfo->mutex")) return nullptr;
  file->writer->Settle();
  return file->writer.get();
}

}  // namespace

bool GlueOpenOverlapped(const GlueFSSpecTag* spec, AnOverlappedFile* file, uint32_t* error, int unbuffered) {
  file->writer.reset();
  const HANDLE handle = OpenResolved(*spec, GENERIC_READ | GENERIC_WRITE, 0, TRUNCATE_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | (unbuffered ? FILE_FLAG_NO_BUFFERING : 0));
  if (handle == INVALID_HANDLE_VALUE) return Answer(GetLastError(), error);

  auto writer = std::make_unique<AnOverlappedFile::Writer>(handle);
  if (unbuffered) writer->sectors.emplace(handle, SectorSizeOf(*spec));
  if (WritesInBackground()) {
    try {
      writer->background.emplace(std::bind_front(&AnOverlappedFile::Writer::WriteNow, writer.get()));
    } catch (const std::system_error&) {
      return Answer(ERROR_NOT_ENOUGH_MEMORY, error);
    }
  }
  file->writer = std::move(writer);
  return Answer(ERROR_SUCCESS, error);
}

bool GlueWriteOverlapped(const void* data, int length, AnOverlappedFile* file, uint32_t* error) {
  AnOverlappedFile::Writer* writer = file->writer.get();
  if (!VX_VERIFY_AS(writer, "pFileInfo->mutex")) return Answer(ERROR_INVALID_HANDLE, error);
  const std::span piece(static_cast<const BYTE*>(data), static_cast<size_t>(std::max(length, 0)));
  // The piece is copied while the one before is still being written, and queued behind it; the call returns
  // once that one has been heard of, so a failure is answered at the same call as ever.
  BackgroundWriter* background = writer->background && !piece.empty() ? &*writer->background : nullptr;
  const bool staged = background && background->Stage(piece);
  if (const DWORD deferred = staged ? background->Submit() : writer->Settle()) {
    ReportDeferredFailure(deferred);
    return Answer(deferred, error);
  }
  if (length <= 0) return Answer(length == 0 ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER, error);

  if (!writer->background) return Answer(writer->WriteNow(piece), error);
  if (staged) return Answer(ERROR_SUCCESS, error);
  writer->background->Fail(ERROR_NOT_ENOUGH_MEMORY);
  return Answer(ERROR_NOT_ENOUGH_MEMORY, error);
}

bool GlueSeekOverlapped(AnOverlappedFile* file, int32_t position) {
  auto* writer = Settled(file);
  return writer && (writer->sectors ? writer->sectors->Seek(position) : GlueSeek(writer->handle, position));
}

int32_t GlueTellOverlapped(AnOverlappedFile* file) {
  auto* writer = Settled(file);
  if (!writer) return -1;
  return writer->sectors ? static_cast<int32_t>(writer->sectors->Position()) : GlueTell(writer->handle);
}

bool GlueReadOverlapped(AnOverlappedFile* file, void* buffer, int length) {
  auto* writer = Settled(file);
  if (!writer || length < 0) return false;
  if (!writer->sectors) return GlueRead(buffer, static_cast<unsigned>(length), 1, writer->handle);

  DWORD read = 0;
  const DWORD error = writer->sectors->Read({static_cast<BYTE*>(buffer), static_cast<size_t>(length)}, read);
  bytesMoved = read;
  return error == ERROR_SUCCESS;
}

uint32_t GlueOverlapFinishChecksum(AnOverlappedFile* file, uint32_t running) {
  auto* writer = Settled(file);
  return running + (writer && writer->sectors ? writer->sectors->Padding() : 0);
}

bool GlueCloseOverlapped(AnOverlappedFile* file, uint32_t* error) {
  const auto writer = std::move(file->writer);
  if (!writer) return Answer(ERROR_INVALID_HANDLE, error);
  const DWORD deferred = writer->Settle();
  const DWORD closing = writer->Close();
  if (deferred) ReportDeferredFailure(deferred);
  return Answer(deferred ? deferred : closing, error);
}
