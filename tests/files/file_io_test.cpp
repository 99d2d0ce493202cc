/*
 * Runs the file layer against real files, most of them written by FileWith just before use. Line
 * reading is checked against a simple model on random texts; other tests follow files through
 * creation, sharing, renaming and deletion, or force failures with a size limit, an allocation
 * policy or a cut-off file. Results come back three ways: the return value, the last I/O error and
 * the message boxes a recorder collects. Errors are read right after the call they belong to,
 * since a later call may replace them.
 */
#include "vxtools/files/file_io.h"

#include <gmock/gmock.h>
#include <sys/statvfs.h>

#include <random>

#include "files/file_fixtures.h"
#include "support/recorders.h"
#include "vxbasekit/resources.h"
#include "vxhost/runframe.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/drives.h"
#include "vxtools/files/file_check.h"
#include "vxtools/files/overlapped_file.h"
#include "vxtools/files/progress.h"
#include "vxtools/files/resource_files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> LinesOf(std::string_view contents, unsigned size) {
  const GlueFSSpecTag spec = FileWith(contents);
  const ScopedFile file(GlueOpen(&spec, kOpenRead));
  std::vector<std::string> lines;
  // The buffer starts full of x, so a missing terminator would show as extra characters.
  for (std::vector<char> line(size, 'x'); GlueGets(line.data(), size, file.Get());)
    lines.emplace_back(line.data());
  return lines;
}

TEST(FileIoTest, ReadsLinesWhateverEndsThemAndWhereverTheBufferEnds) {
  EXPECT_THAT(LinesOf("a\nb\rc\r\n\r\nlast", 10), ElementsAre("a", "b", "c", "", "last"));
  // Size 4 leaves room for three characters. The line "abc" fills it exactly, and its line end
  // must then be swallowed rather than reported as an empty line; "abcdefg" comes in three pieces.
  EXPECT_THAT(LinesOf("abc\r\nab\r\nabcdefg\r\n", 4), ElementsAre("abc", "ab", "abc", "def", "g"));
}

// Each line without its end, in pieces of at most `room` characters.
std::vector<std::string> ExpectedLines(std::string_view text, size_t room) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // A last line without an end has no match, and the minimum then makes it run to the end of the
    // text.
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view line = text.substr(0, end);
    // A line of exactly `room` characters stays one piece. With room for 3, "defgh" becomes "def"
    // and "gh".
    for (; line.size() > room; line.remove_prefix(room)) lines.emplace_back(line.substr(0, room));
    lines.emplace_back(line);
    // A carriage return directly followed by a line feed goes as one end. Text that finishes with
    // a line end leaves nothing here, so no empty line is added after it.
    text.remove_prefix(std::min(text.size(), end + (text.substr(end).starts_with("\r\n") ? 2 : 1)));
  }
  return lines;
}

TEST(FileIoTest, ReadsEveryMixOfLinesAndLineEndsInEveryBufferSize) {
  // The fixed seed gives the same texts on each run. Buffer sizes go from 2, which is one
  // character and the terminator, to 8.
  std::mt19937 random(5);
  const std::string_view pieces[] = {"\r", "\n", "\r\n", "a", "bc", "defgh"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int piece = random() % 12; piece > 0; --piece) text += pieces[random() % std::size(pieces)];
    const unsigned size = 2 + random() % 7;
    EXPECT_EQ(LinesOf(text, size), ExpectedLines(text, size - 1)) << testing::PrintToString(text) << size;
  }
}

TEST(FileIoTest, CountsEachLineEndOnceEvenAcrossBlocks) {
  // The first carriage return is at offset 30719 and its line feed at 30720, which is 30 * 1024.
  // With the three ends that follow this makes 4; the final "d" has no end and does not count.
  const GlueFSSpecTag spec = FileWith(std::string(30719, 'x') + "\r\n" + "a\nb\rc\r\nd");
  const ScopedFile file(GlueOpen(&spec, kOpenRead));
  EXPECT_EQ(GFileCountTextLines(file.Get()), 4u);
  // Counting must leave the file at its start, as it was found.
  EXPECT_EQ(GlueTell(file.Get()), 0);
}

TEST(FileIoTest, AFileGoesThroughItsLife) {
  Support::MessageBoxRecorder screen;
  // The brackets belong to the name, while * and ? in the pattern are wildcards and the case of
  // the letters does not matter.
  const GlueFSSpecTag spec = NamedFile("new[1].dat"), pattern = NamedFile(".\\*[1].D?T");
  ASSERT_TRUE(GlueCreate(&spec, kFileTypeData));
  EXPECT_FALSE(GlueCreate(&spec, kFileTypeData));
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("already exists")));
  EXPECT_TRUE(GlueExists(&pattern));
  {
    const ScopedFile file(GlueOpen(&spec, kOpenReadWrite));
    // After "one", two steps back lead to offset 1, where "ce" replaces "ne" and makes the file
    // one longer: "once". The && keeps the steps in this order.
    EXPECT_TRUE(GluePuts("one", file.Get()) && GlueSkip(file.Get(), -2) && GlueWrite("ce", 1, 2, file.Get()));
    EXPECT_EQ(GlueSize(file.Get()), 4);
    EXPECT_EQ(GlueOpen(&spec, kOpenReadWrite), INVALID_HANDLE_VALUE);
    EXPECT_EQ(VXGetLastIOError(), ERROR_SHARING_VIOLATION);
  }
  EXPECT_EQ(Support::ReadFile(spec.name), "once");

  SetFileAttributesA(spec.name, FILE_ATTRIBUTE_READONLY);
  // A plain delete has to respect the read-only mark; the forced one below does not.
  GlueDelete(&spec);
  EXPECT_EQ(VXGetLastIOError(), ERROR_ACCESS_DENIED);
  GlueForceDelete(&spec);
  EXPECT_FALSE(GlueExists(&pattern));
}

TEST(FileIoTest, ARenameNeverReplacesAFileNorMovesAnOpenOne) {
  const GlueFSSpecTag book = FileWith("book", "book.dat"), other = FileWith("other", "other.dat");
  EXPECT_FALSE(GlueRename(&book, other.name));
  {
    const ScopedFile open(GlueOpen(&book, kOpenRead));
    EXPECT_FALSE(GlueRename(&book, "moved.dat"));
  }
  EXPECT_EQ(Support::ReadFile(book.name), "book");
  EXPECT_EQ(Support::ReadFile(other.name), "other");

  SetFileAttributesA(book.name, FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(GlueRename(&book, "moved.dat"));
  const GlueFSSpecTag moved = NamedFile("moved.dat");
  EXPECT_FALSE(GlueExists(&book));
  // The read-only mark did not stop the rename and went along with the file, so it has to be
  // cleared before the delete.
  GlueMakeWritable(&moved);
  GlueDelete(&moved);
  EXPECT_EQ(VXGetLastIOError(), ERROR_SUCCESS);
  EXPECT_FALSE(GlueExists(&moved));
  GlueMakeWritable(&moved);
  EXPECT_EQ(VXGetLastIOError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileIoTest, ANameThatTheStartupFolderMakesTooLongOpensNothing) {
  // Folder and name together have MAX_PATH characters, the most that is accepted here; one more
  // character is refused. With a folder of 20 and MAX_PATH at 260, the names have 240 and 241.
  const std::string folder = Support::ScratchPath(), name(MAX_PATH - folder.size(), 'n');
  Host::SetStartupFolder(folder.c_str());
  const GlueFSSpecTag fits = FileWith("", name.c_str()), tooLong = NamedFile((name + "2").c_str());
  EXPECT_TRUE(GlueFileDoubleCheck(&fits, false, true, 0));
  EXPECT_FALSE(GlueFileDoubleCheck(&tooLong, false, false, 0));
  EXPECT_EQ(VXGetLastIOError(), ERROR_FILENAME_EXCED_RANGE);

  // Cut to its room, the name would be that of the file above, which opening would empty.
  Support::WriteFile(fits.name, "kept");
  AnOverlappedFile file;
  uint32_t error = 0;
  EXPECT_FALSE(GlueOpenOverlapped(&tooLong, &file, &error, false));
  EXPECT_EQ(error, ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(Support::ReadFile(fits.name), "kept");

  Support::MessageBoxRecorder screen;
  const GlueFSSpecTag missing = NamedFile("missing.dat");
  EXPECT_FALSE(GlueFileDoubleCheck(&missing, true, true, 0));
  EXPECT_EQ(VXGetLastIOError(), ERROR_FILE_NOT_FOUND);
  // A missing file is told by the result and the error code, without a message box.
  EXPECT_THAT(screen.Texts(), testing::IsEmpty());
}

TEST(FileIoTest, OversizeRequestsAndBadSeeksAreInternalErrors) {
  Support::MessageBoxRecorder screen;
  std::string bytes(70000, 'x');
  const GlueFSSpecTag spec = FileWith(bytes);
  const ScopedFile file(GlueOpen(&spec, kOpenReadWrite));
  EXPECT_FALSE(GlueRead(bytes.data(), 65535, 1, file.Get()));
  // The product is 2^32, which wraps to 0 in 32 bits, so a size worked out that way would look
  // harmless.
  EXPECT_FALSE(GlueWrite(bytes.data(), 0x10000, 0x10000, file.Get()));
  EXPECT_FALSE(GlueSeek(file.Get(), -1));
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("C = 9"), HasSubstr("C = 10"), HasSubstr("C = 5")));
  // One byte less than the refused read above is still carried out in full.
  EXPECT_TRUE(GlueRead(bytes.data(), 65534, 1, file.Get()));
  EXPECT_EQ(GlueBytesTransfered(), 65534u);
}

TEST(FileIoTest, AFullDiskWarnsAndALostHandleEndsTheProcess) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  DebugInit();
  // Writing to /dev/full fails on Linux as if no space were left, which gives the error without
  // filling a disk.
  const GlueFSSpecTag full = NamedFile("/dev/full"), spec = FileWith("");
  const ScopedFile device(GlueOpen(&full, kOpenReadWrite)), file(GlueOpen(&spec, kOpenReadWrite));
  EXPECT_FALSE(GlueWrite("x", 1, 1, device.Get()));
  EXPECT_EQ(VXGetLastIOError(), ERROR_DISK_FULL);
  {
    // The limit holds for the whole process, so it is kept to the one write that should meet it: 3
    // bytes where 2 fit.
    const SmallDisk disk(2);
    GlueWrite("abc", 3, 1, file.Get());
  }
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("full"), HasSubstr("Make room")));

  EXPECT_EQ(Support::ExitCodeOf([] { GlueFlush(INVALID_HANDLE_VALUE); }), kNetAbortExitCode);
}

// Stands in for the progress display: it keeps the latest numbers and cancels on request.
struct Watcher final : CWorkingClient {
  void Begin(uint32_t, bool) override {}
  void Update(uint32_t current, uint32_t maximum, bool) override { last = {current, maximum}; }
  void End() override {}
  bool Aborted() override { return cancels; }

  std::pair<uint32_t, uint32_t> last;
  bool cancels = false;
};

TEST(FileCheckTest, ComparesTheChecksumAndFailsWhenCancelledOrStarved) {
  // A byte of 0xFF adds 256 to the sum, which makes 25,600,000. Read as a signed char it would be
  // -1 and add nothing, so the file also shows that bytes are taken as unsigned.
  constexpr uint32_t kSize = 100'000, kSum = kSize * (0xFF + 1);
  const GlueFSSpecTag spec = FileWith(std::string(kSize, '\xFF'));
  Watcher watcher;
  EXPECT_TRUE(GlueFileDoubleCheck(&spec, true, true, kSum));
  EXPECT_EQ(watcher.last.second, kSize);
  EXPECT_GE(watcher.last.first, 32768u);
  EXPECT_FALSE(GlueFileDoubleCheck(&spec, false, true, kSum + 1));

  watcher.cancels = true;
  // The checksum is not compared here, so the failure can come from the cancelling alone.
  EXPECT_FALSE(GlueFileDoubleCheck(&spec, true, false, 0));

  auto& memory = Util::GetMemoryManager();
  // Blocks of up to 2048 bytes can still be had, and the check must manage with them. Under the
  // next policy 2048 fails as well, and the check gives up.
  memory.SetFailurePolicy([](size_t size) { return size > 2048; });
  EXPECT_TRUE(GlueFileDoubleCheck(&spec, false, true, kSum));
  memory.SetFailurePolicy([](size_t size) { return size >= 2048; });
  EXPECT_FALSE(GlueFileDoubleCheck(&spec, false, false, 0));
  // The memory manager is shared, so a policy left behind would starve later tests.
  memory.SetFailurePolicy({});
}

TEST(DrivesTest, AsksTheFileSystemThatWouldHoldTheFile) {
  Support::FakeClock clock;
  struct statvfs system;
  ASSERT_EQ(statvfs(".", &system), 0);
  // The first path does not exist yet, so the answer has to come from the file system of the
  // current folder, the one statvfs was asked about.
  const GlueFSSpecTag here = NamedFile("not/yet/made"), spaceless = NamedFile("/proc/x"),
                      lettered = NamedFile("C:\\x");
  EXPECT_EQ(GlueGetMinFileSize(&here), system.f_frsize);
  EXPECT_GT(GlueDiskFreeSpace(&here), 0u);
  EXPECT_EQ(clock.sleptMilliseconds, 0);
  EXPECT_EQ(GlueDiskFreeSpace(&spaceless), 0u);
  // An answer of 0 is given after waiting a second on the fake clock, while the answer above came
  // at once.
  EXPECT_EQ(clock.sleptMilliseconds, 1000);

  EXPECT_EQ(GlueGetDriveType(&lettered), kDriveUnknown);
  // Without a file system to ask, 32768 is returned and the error says why.
  EXPECT_EQ(GlueGetMinFileSize(&lettered), 32768u);
  EXPECT_EQ(VXGetLastIOError(), ERROR_PATH_NOT_FOUND);
}

TEST(DrivesTest, TellsTheKindOfEachDriveAndFindsTheFirstRemovableOne) {
  const struct {
    UINT system;
    GlueDriveType kind;
    bool fixed, remote;
  } cases[] = {
      {DRIVE_NO_ROOT_DIR, kDriveUnknown, false, false}, {DRIVE_REMOVABLE, kDriveRemovable, false, false},
      {DRIVE_FIXED, kDriveFixed, true, false},          {DRIVE_REMOTE, kDriveRemote, true, true},
      {DRIVE_CDROM, kDriveCdRom, false, false},         {DRIVE_RAMDISK, kDriveRamDisk, false, false},
  };
  for (const auto& [system, kind, fixed, remote] : cases) {
    // A folder per kind keeps the settings apart, and the file inside it must take on the folder's
    // kind.
    const std::string folder = "kind" + std::to_string(system);
    Platform::SetDriveType(folder.c_str(), system);
    const GlueFSSpecTag spec = NamedFile((folder + "/book.dat").c_str());
    EXPECT_EQ(GlueGetDriveType(&spec), kind) << system;
    EXPECT_EQ(IsFixed(&spec), fixed) << system;
    EXPECT_EQ(IsRemote(&spec), remote) << system;
  }

  char drive[4] = "?";
  // One of the folders above counts as removable but is no drive letter, so nothing is found and
  // the question mark gives way to an empty string.
  FindFirstRemovableDrive(drive);
  EXPECT_STREQ(drive, "");
  // Q is set before F, yet F is found: the letter decides, not the order of these calls.
  Platform::SetDriveType("Q:\\", DRIVE_REMOVABLE);
  Platform::SetDriveType("F:\\", DRIVE_REMOVABLE);
  FindFirstRemovableDrive(drive);
  EXPECT_STREQ(drive, "F:\\");
}

TEST(DrivesTest, ConvertsBytesToWholeUnitsOfPowersOf1024) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 1000; ++round) {
    // The random shift spreads the values over all magnitudes, from a few bytes to the full 64
    // bits.
    const uint64_t bytes = random() >> random() % 64;
    uint64_t unitSize = 1;
    // The largest unit is 1024^6, or 2^60. The step after it wraps unitSize to 0, but the loop
    // ends before dividing by that.
    for (int unit = 0; unit <= 6; ++unit, unitSize *= 1024) {
      EXPECT_EQ(ByteConverter(bytes, static_cast<DiskSpaceUnit>(unit)), bytes / unitSize)
          << bytes << " " << unit;
    }
  }
  EXPECT_EQ(ByteConverter(3 * 1048576 + 5, kMegabytes), 3u);
}

TEST(ResourceFilesTest, LoadsAWholeFileAndNoPartOfOne) {
  const HMODULE built = Platform::CreateModule("texts");
  Util::AddStringList(built, 100, {{1, "Invoice"}});
  ASSERT_TRUE(Platform::SaveModule(built, "texts.res"));

  const GlueFSSpecTag spec = NamedFile("texts.res");
  const HINSTANCE loaded = GlueOpenResourceFile(&spec);
  EXPECT_EQ(GetRFmtStr(loaded, 100, 1), "Invoice");
  GlueCloseResourceFile(loaded);

  // Takes one byte off the end at a time, down to an empty file, so loading is tried with each
  // possible cut. The whole file was loaded above and is closed before being overwritten.
  for (std::string bytes = Support::ReadFile(spec.name); !bytes.empty();) {
    bytes.pop_back();
    Support::WriteFile(spec.name, bytes);
    EXPECT_EQ(GlueOpenResourceFile(&spec), nullptr);
  }
}

}  // namespace
