// Writing a large file in the background, and reading it back to verify it.
#include <fmt/core.h>

#include <numeric>
#include <vector>

#include "chapters.h"
#include "vxbasekit/profile.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/files/file_check.h"
#include "vxtools/files/file_io.h"
#include "vxtools/files/overlapped_file.h"
#include "vxtools/files/paths.h"
#include "vxtools/files/progress.h"

namespace {

constexpr int kPieces = 1000;
constexpr int kPieceSize = 65'000;

// Answers the checksum of the file.
uint32_t WritePieces(const GlueFSSpecTag& spec) {
  SetWorkingClientTitleString("Backing up");
  const WorkingScope working(GetVXWinInstance(), kPieces, 0, 0, kWorkingShowsAtOnce | kWorkingAbortable);

  AnOverlappedFile file;
  uint32_t error = 0, checksum = 0;
  Require(GlueOpenOverlapped(&spec, &file, &error, /*unbuffered=*/true), "the backup cannot be opened");
  std::vector<unsigned char> piece(kPieceSize);
  for (int i = 0; i < kPieces; ++i) {
    std::iota(piece.begin(), piece.end(), i);
    checksum = GlueRunningChecksum(piece.data(), kPieceSize, checksum);
    Require(GlueWriteOverlapped(piece.data(), kPieceSize, &file, &error), "the backup cannot be written");
    Require(Percent(1, false), "the backup was cancelled");
  }
  checksum = GlueOverlapFinishChecksum(&file, checksum);
  Require(GlueCloseOverlapped(&file, &error), "the backup is not complete");
  return checksum;
}

}  // namespace

void WriteBackup() {
  PrintHeading("A verified backup");
  _UtilWritePrivateProfileString("PREFS", "BackupOverlap", "1", GetVXUserIniFileName());

  GlueFSSpecTag spec;
  GlueMakeStartupFSSpec("Backup.vxb", &spec);
  Require(GlueCreate(&spec, kFileTypeData), "the backup cannot be made");
  const uint32_t checksum = WritePieces(spec);
  Require(GlueFileDoubleCheck(&spec, /*showProgress=*/true, /*checksum=*/true, checksum),
          "the backup is damaged");
  PrintLine(fmt::format("Wrote {} MB in the background and read them back: checksum {:08X}.",
                        kPieces * kPieceSize / 1'000'000, checksum));
  GlueDelete(&spec);
}
