/*
 * Compares files written through the overlapped calls with what they should hold, and checks when
 * a failure reaches the caller. A setting in the user's ini file, made before the file is opened,
 * decides whether pieces are written in the background. There a failed piece is answered by a
 * later call, and the error then stays with the file up to its close. Disks of limited size,
 * device files and failing allocations bring the failures about.
 */
#include "vxtools/files/overlapped_file.h"

#include <gmock/gmock.h>

#include <random>

#include "files/file_fixtures.h"
#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxplatform/errors.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/files/drives.h"
#include "vxtools/files/file_check.h"
#include "vxtools/files/file_io.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

void WriteInBackground(bool on) {
  ASSERT_TRUE(
      _UtilWritePrivateProfileString("PREFS", "BackupOverlap", on ? "1" : "0", GetVXUserIniFileName()));
}

// The first flag is writing in the background, the second opening unbuffered; all four
// combinations run.
class OverlappedModesTest : public testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(OverlappedModesTest, RandomWritesSeeksAndReadsMatchAByteVector) {
  const auto [background, unbuffered] = GetParam();
  WriteInBackground(background);
  const GlueFSSpecTag spec = FileWith("to be emptied");
  // An unbuffered file grows by whole sectors. A sector of 1 makes the padding below empty for a
  // buffered one.
  const size_t sector = unbuffered ? GlueGetMinFileSize(&spec) : 1;
  AnOverlappedFile file;
  uint32_t error = 0;
  ASSERT_TRUE(GlueOpenOverlapped(&spec, &file, &error, unbuffered));

  std::mt19937 random(7);
  // Half of all amounts are whole blocks, so that writes start and end on sector boundaries too.
  const auto upTo = [&](size_t limit) {
    // The mask with the low 12 bits clear rounds down to a multiple of 4096: 9000 becomes 8192.
    // Under a limit of 300 it gives 0, so empty pieces are frequent.
    return random() % (limit + 1) & (random() % 2 ? ~size_t{4095} : ~size_t{0});
  };
  std::string model;
  size_t position = 0;
  // The outer remainder keeps a model that already ends on a boundary from getting a whole extra
  // sector. With sectors of 512, 700 bytes get 324 zeros and 1024 bytes get none.
  const auto padded = [&] { return model + std::string((sector - model.size() % sector) % sector, '\0'); };

  for (int step = 0; step < 1500; ++step) {
    std::string piece(upTo(step % 2 ? 300 : 10'000), '\0');
    const int length = static_cast<int>(piece.size());
    // 0 seeks, 1 reads, and both 2 and 3 write, so that about half of the steps add data.
    if (const auto action = random() % 4; action == 0) {
      position = upTo(std::min<size_t>(model.size() + 5000, 100'000));
      // Past the end an unbuffered seek answers false, yet the model keeps the new position. The
      // reads and writes that follow therefore also check that the file moved there.
      ASSERT_EQ(GlueSeekOverlapped(&file, static_cast<int32_t>(position)),
                !unbuffered || position <= model.size());
    } else if (action == 1) {
      ASSERT_TRUE(GlueReadOverlapped(&file, piece.data(), length));
      const std::string whole = padded();
      // The position may lie past the end, where substr would throw; the limit turns that into an
      // empty expectation. A read cut short by the end still succeeds, and only the bytes
      // transferred tell.
      const std::string expected = whole.substr(std::min(position, whole.size()), piece.size());
      ASSERT_EQ(piece.substr(0, GlueBytesTransfered()), expected);
      position += expected.size();
      ASSERT_EQ(GlueTellOverlapped(&file), static_cast<int32_t>(position));
    } else {
      for (char& c : piece) c = static_cast<char>(random());
      ASSERT_TRUE(GlueWriteOverlapped(piece.data(), length, &file, &error));
      // An empty write must not lengthen the model. With 100 bytes and the position at 300, the
      // resize below would add 200 zeros that the file does not have.
      if (piece.empty()) continue;
      // A write past the end leaves a gap, which reads as zeros in the file as in the model.
      model.resize(std::max(model.size(), position + piece.size()));
      model.replace(position, piece.size(), piece);
      position += piece.size();
    }
  }

  // The running checksum covers the model without its padding. It is finished while the file is
  // still open, and the result has to agree with the padded file when that is checked after the
  // close.
  const uint32_t checksum =
      GlueOverlapFinishChecksum(&file, GlueRunningChecksum(model.data(), static_cast<int>(model.size()), 0));
  ASSERT_TRUE(GlueCloseOverlapped(&file, &error));
  EXPECT_TRUE(Support::ReadFile(spec.name) == padded());
  EXPECT_TRUE(GlueFileDoubleCheck(&spec, false, true, checksum));
}

INSTANTIATE_TEST_SUITE_P(BackgroundAndUnbuffered, OverlappedModesTest,
                         testing::Combine(testing::Bool(), testing::Bool()));

TEST(OverlappedFileTest, ASynchronousFailureIsAnsweredAtOnce) {
  // Opening /dev/full succeeds, but writing to it fails for lack of space, so the error comes from
  // the write itself.
  const GlueFSSpecTag missing = NamedFile("missing"), full = NamedFile("/dev/full");
  AnOverlappedFile file;
  uint32_t error = 0;
  EXPECT_FALSE(GlueOpenOverlapped(&missing, &file, &error, false));
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(GlueOpenOverlapped(&full, &file, &error, false));
  EXPECT_FALSE(GlueWriteOverlapped("x", 1, &file, &error));
  EXPECT_EQ(error, ERROR_DISK_FULL);
}

TEST(OverlappedFileTest, AnUnbufferedFileClosesAsWrittenOnlyOnceItsDataAreOnTheDisk) {
  // A device that takes every write but has no disk to flush them to.
  const GlueFSSpecTag device = NamedFile("/dev/null"), disk = FileWith("");
  const struct {
    const GlueFSSpecTag* spec;
    int unbuffered;
    uint32_t closing;
  } cases[] = {
      {&device, 1, ERROR_INVALID_PARAMETER},
      {&device, 0, ERROR_SUCCESS},
      {&disk, 1, ERROR_SUCCESS},
  };
  for (const auto& [spec, unbuffered, closing] : cases) {
    AnOverlappedFile file;
    uint32_t error = 0;
    ASSERT_TRUE(GlueOpenOverlapped(spec, &file, &error, unbuffered));
    EXPECT_TRUE(GlueWriteOverlapped("x", 1, &file, &error));
    // The same device closes well when buffered, so the failure belongs to the flush and not to
    // the write.
    EXPECT_EQ(GlueCloseOverlapped(&file, &error), closing == ERROR_SUCCESS) << spec->name << unbuffered;
    EXPECT_EQ(error, closing);
  }
}

TEST(OverlappedFileTest, AFullDiskInTheBackgroundFailsEveryLaterCallAndStillReleasesTheFile) {
  WriteInBackground(true);
  Support::MessageBoxRecorder screen;
  const GlueFSSpecTag spec = FileWith("");
  AnOverlappedFile file;
  uint32_t error = 0;
  ASSERT_TRUE(GlueOpenOverlapped(&spec, &file, &error, false));
  {
    // Room for two bytes: "ab" fits and "c" does not.
    const SmallDisk disk(2);
    GlueWriteOverlapped("abc", 3, &file, &error);
    // The answer is not needed. The piece has to meet the full disk before this scope ends and
    // gives the room back.
    GlueTellOverlapped(&file);
  }
  // Neither call above reported the failure; the next write is the first to do so.
  EXPECT_EQ(error, ERROR_SUCCESS);
  EXPECT_FALSE(GlueWriteOverlapped("d", 1, &file, &error));
  EXPECT_FALSE(GlueCloseOverlapped(&file, &error));
  EXPECT_EQ(error, ERROR_DISK_FULL);
  // One message for the refused write and one for the close.
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("disk is full"), HasSubstr("disk is full")));
  // An exclusive open works only if the failed close let go of its handle.
  EXPECT_TRUE(ScopedFile(GlueOpen(&spec, kOpenReadWriteExclusive)));
  // The disk has room again, but nothing after the failed piece is written.
  EXPECT_EQ(Support::ReadFile(spec.name), "ab");
}

// The thread goes straight from a long piece to one that the disk cuts short at once; the call that handed
// that one over still answers only for the pieces before it.
TEST(OverlappedFileTest, ABackgroundFailureIsAnsweredByTheNextCallAndNoSooner) {
  WriteInBackground(true);
  Support::MessageBoxRecorder screen;
  const std::string fits(1 << 20, 'a');
  // Whether the thread fails before the second write returns is a matter of timing, so one round
  // would prove little.
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    const GlueFSSpecTag spec = FileWith("");
    // One byte more than the long piece needs, so that of "bc" just "b" is written.
    const SmallDisk disk(fits.size() + 1);
    AnOverlappedFile file;
    uint32_t error = 0;
    ASSERT_TRUE(GlueOpenOverlapped(&spec, &file, &error, false));
    ASSERT_TRUE(GlueWriteOverlapped(fits.data(), static_cast<int>(fits.size()), &file, &error));
    ASSERT_TRUE(GlueWriteOverlapped("bc", 2, &file, &error)) << round;
    EXPECT_FALSE(GlueWriteOverlapped("d", 1, &file, &error));
    EXPECT_EQ(error, ERROR_DISK_FULL);
    EXPECT_FALSE(GlueCloseOverlapped(&file, &error));
    EXPECT_TRUE(Support::ReadFile(spec.name) == fits + "b");
  }
  EXPECT_EQ(screen.Texts().size(), 2u * kRounds);
}

TEST(OverlappedFileTest, APieceWithoutMemoryForItsCopyFailsAtOnceAndSoDoesEveryLaterCall) {
  WriteInBackground(true);
  Support::MessageBoxRecorder screen;
  const GlueFSSpecTag spec = FileWith("");
  AnOverlappedFile file;
  uint32_t error = 0;
  ASSERT_TRUE(GlueOpenOverlapped(&spec, &file, &error, false));
  ASSERT_TRUE(GlueWriteOverlapped("ab", 2, &file, &error));
  {
    // While this lives, the copy that a background write needs of its data cannot be made.
    const Support::FailingAllocations noMemory;
    EXPECT_FALSE(GlueWriteOverlapped("cd", 2, &file, &error));
    EXPECT_EQ(error, ERROR_NOT_ENOUGH_MEMORY);
    // The call that fails on the spot only returns its error. The messages come with the two later
    // calls, which makes the 2 counted below.
    EXPECT_TRUE(screen.Texts().empty());
  }
  EXPECT_FALSE(GlueWriteOverlapped("e", 1, &file, &error));
  EXPECT_EQ(error, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_FALSE(GlueCloseOverlapped(&file, &error));
  EXPECT_EQ(error, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(screen.Texts().size(), 2u);
  // The piece accepted before the failure still reaches the file.
  EXPECT_EQ(Support::ReadFile(spec.name), "ab");
}

TEST(OverlappedFileTest, AFailingDeviceInTheBackgroundIsAnInternalErrorAtTheClose) {
  WriteInBackground(true);
  Support::MessageBoxRecorder screen;
  const GlueFSSpecTag unmappedMemory =
      NamedFile("/proc/self/mem");  // Every write at offset 0 fails with EIO.
  AnOverlappedFile file;
  uint32_t error = 0;
  ASSERT_TRUE(GlueOpenOverlapped(&unmappedMemory, &file, &error, false));
  // The piece is merely handed over here, so the call succeeds and the close is the first to know.
  EXPECT_TRUE(GlueWriteOverlapped("x", 1, &file, &error));
  EXPECT_FALSE(GlueCloseOverlapped(&file, &error));
  EXPECT_EQ(error, ERROR_IO_DEVICE);
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("C = 10")));
}

}  // namespace
