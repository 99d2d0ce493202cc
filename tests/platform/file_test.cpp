/*
 * Tests the Windows-style file calls and the Platform helpers on a real file system: sharing
 * between handles, whole-file replacement, path resolution, file locks and private names. Rules
 * that hold between processes are tested with child processes that open or lock a file, report
 * through a channel and then block until the test kills or releases them. The parent waits for
 * that report before it probes, or it could run ahead of the child. Many refusals are judged by
 * GetLastError too, which has to be read before another call can replace it.
 */
#include "vxplatform/files/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareBoth = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens and closes at once, so a success leaves no handle behind to disturb the next probe, and a
// failure is returned as its error code.
DWORD OpenResult(const char* name, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
  const HANDLE file = CreateFileA(name, access, share, disposition, 0);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return ERROR_SUCCESS;
}

TEST(FileTest, TwoHandlesCoexistExactlyWhenEachSharesWhatTheOtherDoes) {
  Support::WriteFile("book", "");
  // Turns an access into the share bits that another handle must grant for it: GENERIC_READ needs
  // FILE_SHARE_READ, and kReadWrite needs both.
  const auto asShareBits = [](DWORD access) {
    return (access & GENERIC_READ ? FILE_SHARE_READ : 0) | (access & GENERIC_WRITE ? FILE_SHARE_WRITE : 0);
  };
  for (const DWORD firstAccess : {GENERIC_READ, GENERIC_WRITE, kReadWrite}) {
    for (DWORD firstShare = 0; firstShare <= kShareBoth; ++firstShare) {
      const HANDLE first = CreateFileA("book", firstAccess, firstShare, OPEN_EXISTING, 0);
      for (const DWORD access : {GENERIC_READ, GENERIC_WRITE, kReadWrite}) {
        for (DWORD share = 0; share <= kShareBoth; ++share) {
          // Sharing is checked both ways. A reader that shares only writing and a writer that
          // shares only reading coexist; if the writer shares nothing, the reader's access is
          // missing from its share and the second open fails.
          const bool conflict = (asShareBits(access) & ~firstShare) || (asShareBits(firstAccess) & ~share);
          EXPECT_EQ(OpenResult("book", access, share), conflict ? ERROR_SHARING_VIOLATION : ERROR_SUCCESS);
        }
      }
      ASSERT_TRUE(CloseHandle(first));
    }
  }
}

TEST(FileTest, AnotherProcessKeepsItsFileWholeUntilItDies) {
  Support::WriteFile("book", "entries");
  Support::ChildProcess holder([](const Support::Channel& parent) {
    // The handle is dropped without a close, so it is the death of the process that must release
    // the file.
    CreateFileA("book", kReadWrite, 0, OPEN_EXISTING, 0);
    parent.Send();
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());
  EXPECT_EQ(OpenResult("book", kReadWrite, kShareBoth, TRUNCATE_EXISTING), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileA("book"));
  EXPECT_FALSE(MoveFileA("book", "moved"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(Platform::ReplaceFileContents("book", "other"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Support::ReadFile("book"), "entries");

  holder.Kill();
  EXPECT_EQ(OpenResult("book", kReadWrite, 0), ERROR_SUCCESS);
}

// Sets the end of the file at `length` through a handle that shares everything.
DWORD CutResult(const char* name, int64_t length) {
  const HANDLE file = CreateFileA(name, GENERIC_WRITE, kShareBoth, OPEN_EXISTING, 0);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  // The seek may go past the end, and SetEndOfFile then makes the file that long; if the seek
  // fails, && leaves its error code in place.
  const BOOL cut = SetFilePointerEx(file, length, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  // Read before CloseHandle, which could set a code of its own.
  const DWORD result = cut ? ERROR_SUCCESS : GetLastError();
  CloseHandle(file);
  return result;
}

// What a user who has the file open would lose: emptying it, replacing it or cutting it short. Held the way
// an open company file is held: for writing, with others let in to write too.
struct Cut {
  const char* what;
  DWORD (*cut)();
  const char* left;  // Of "entries", when nobody else has the file open.
};
// Each entry opens for writing and shares everything, which agrees with the share mode of
// HoldForWriting, so a refusal must come from the loss of contents and not from sharing. The
// lambdas capture nothing, as the plain function pointers require. A later test picks entries 0, 1
// and 2 by index, so their order counts.
const Cut kCuts[] = {
    {"emptied", [] { return OpenResult("book", GENERIC_WRITE, kShareBoth, TRUNCATE_EXISTING); }, ""},
    {"replaced", [] { return OpenResult("book", GENERIC_WRITE, kShareBoth, CREATE_ALWAYS); }, ""},
    {"cut short", [] { return CutResult("book", 3); }, "ent"},
};

// Shares writing but not reading: a second writer gets in, while an open that asks to read meets a
// sharing violation.
HANDLE HoldForWriting(const char* name) {
  return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0);
}

TEST(FileTest, NothingEmptiesOrCutsShortAFileThatAnotherHandleHasOpen) {
  Support::WriteFile("book", "entries");
  const HANDLE held = HoldForWriting("book");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (const auto& [what, cut, left] : kCuts) EXPECT_EQ(cut(), ERROR_SHARING_VIOLATION) << what << " here";
  // This leaves the file 100 bytes long, so it is written afresh before the second half compares
  // it with "entries".
  EXPECT_EQ(CutResult("book", 100), ERROR_SUCCESS) << "a longer file takes nothing from anybody";
  ASSERT_TRUE(CloseHandle(held));

  Support::WriteFile("book", "entries");
  Support::ChildProcess holder([](const Support::Channel& parent) {
    HoldForWriting("book");
    parent.Send();
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());
  for (const auto& [what, cut, left] : kCuts)
    EXPECT_EQ(cut(), ERROR_SHARING_VIOLATION) << what << " by another";
  EXPECT_EQ(Support::ReadFile("book"), "entries");
  holder.Kill();

  // Alone, each does as it always did.
  for (const auto& [what, cut, left] : kCuts) {
    Support::WriteFile("book", "entries");
    EXPECT_EQ(cut(), ERROR_SUCCESS) << what;
    EXPECT_EQ(Support::ReadFile("book"), left) << what;
  }
}

// The iterator's own descriptor is open while it counts and so is included. As this happens on
// every call, two counts can still be compared.
size_t OpenDescriptorCount() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// SQLite's locks belong to the process, and the system takes them all away when the process closes any
// descriptor of their file. While the process holds a handle of the file, no call on it, answered or refused,
// may close one; and however often the calls come, the descriptors that they leave stay few.
TEST(FileTest, CallsOnAFileThatTheProcessHoldsLeaveItsLocksAndFewDescriptors) {
  Support::WriteFile("book", "entries");
  Support::WriteFile("other", "other");
  // A hard link is a second name for the same file, so a check that compares names alone would
  // miss that the process holds it.
  std::filesystem::create_hard_link("book", "second name");
  const size_t before = OpenDescriptorCount();
  const HANDLE held = HoldForWriting("book");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const int library = open("book", O_RDWR | O_CLOEXEC);
  // Record locks may lie past the end of the file, so the byte at 128 can be locked though the
  // file has seven.
  struct flock shared = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = 128, .l_len = 1};
  ASSERT_EQ(fcntl(library, F_SETLK, &shared), 0);

  const std::pair<const char*, bool (*)()> calls[] = {
      {"deleted", [] { return DeleteFileA("book") != FALSE; }},
      {"moved", [] { return MoveFileA("book", "moved") != FALSE; }},
      {"copied", [] { return CopyFileA("book", "copy", FALSE) != FALSE; }},
      {"copied over", [] { return CopyFileA("other", "book", FALSE) != FALSE; }},
      {"replaced whole", [] { return Platform::ReplaceFileContents("book", "x"); }},
      {"read whole", [] { return Platform::ReadWholeFile("book").has_value(); }},
      {"read whole by its second name", [] { return Platform::ReadWholeFile("second name").has_value(); }},
      {"opened to read", [] { return OpenResult("book", GENERIC_READ, kShareBoth) == ERROR_SUCCESS; }},
      {"read for its version", [] { return GetFileVersionInfoSizeA("book") != 0; }},
      {"emptied", [] { return kCuts[0].cut() == ERROR_SUCCESS; }},
      {"replaced", [] { return kCuts[1].cut() == ERROR_SUCCESS; }},
      {"cut short", [] { return kCuts[2].cut() == ERROR_SUCCESS; }},
  };
  const auto callEach = [&] {
    for (const auto& [what, call] : calls) {
      // Clears the code left by the previous call, which would otherwise satisfy the check for a
      // call that failed without setting one.
      SetLastError(ERROR_SUCCESS);
      EXPECT_FALSE(call()) << what;
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << what;
    }
    // This one agrees with the holder's share mode and succeeds, so OpenResult also closes a
    // handle here, and that too must leave the lock alone.
    EXPECT_EQ(OpenResult("book", GENERIC_WRITE, FILE_SHARE_WRITE), ERROR_SUCCESS) << "another user's guard";
  };
  const auto expectLocked = [] {
    // F_GETLK does not report locks of the asking process, so a separate process has to ask. It
    // proposes a write lock, which a read lock blocks; the kernel then fills in F_RDLCK, or
    // F_UNLCK if the byte is free.
    Support::ChildProcess prober([](const Support::Channel&) {
      const int file = open("book", O_RDONLY | O_CLOEXEC);
      struct flock probe = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 128, .l_len = 1};
      EXPECT_EQ(fcntl(file, F_GETLK, &probe), 0);
      EXPECT_EQ(probe.l_type, F_RDLCK) << "the lock went with a descriptor closed";
    });
    EXPECT_EQ(prober.Wait(), 0);
  };
  callEach();
  expectLocked();
  // Repetition exposes a call that leaves one more descriptor each time. HasFailure stops the
  // rounds once something is wrong, instead of reporting it fifty times.
  for (int round = 0; round < 50 && !HasFailure(); ++round) callEach();
  // With twelve calls the limit is before + 14, so at most 13 extra descriptors may remain after
  // 51 rounds, those of the handle and the library among them.
  EXPECT_LT(OpenDescriptorCount(), before + 2 + std::size(calls));
  expectLocked();
  char contents[8] = {};
  EXPECT_EQ(pread(library, contents, 7, 0), 7);
  EXPECT_STREQ(contents, "entries");

  // With the last handle, whatever was kept aside closes too.
  close(library);
  ASSERT_TRUE(CloseHandle(held));
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_TRUE(DeleteFileA("book"));
}

TEST(FileTest, FailuresGetTheirOwnCodes) {
  Support::WriteFile("folder/book", "x");
  EXPECT_EQ(OpenResult("folder\\book", GENERIC_READ, 0), ERROR_SUCCESS);
  EXPECT_EQ(OpenResult("folder/none", GENERIC_READ, 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenResult("none/book", GENERIC_READ, 0), ERROR_PATH_NOT_FOUND);
  // Without the refusal these could create a file named after the drive, or one under /tmp, since
  // doubled slashes collapse on Linux.
  EXPECT_EQ(OpenResult("C:book", kReadWrite, 0, CREATE_NEW), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(OpenResult("\\\\tmp\\book", kReadWrite, 0, CREATE_NEW), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(OpenResult("folder", GENERIC_READ, 0), ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenResult("folder/book", kReadWrite, 0, CREATE_NEW), ERROR_FILE_EXISTS);
  SetFileAttributesA("folder/book", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(OpenResult("folder/book", kReadWrite, 0), ERROR_ACCESS_DENIED);

  // "Invalid handle" ends the process, so a write to a sound read-only handle must not be called that.
  DWORD written = 0;
  const HANDLE reader = CreateFileA("folder/book", GENERIC_READ, 0, OPEN_EXISTING, 0);
  EXPECT_FALSE(WriteFile(reader, "x", 1, &written));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(reader);
  EXPECT_FALSE(WriteFile(nullptr, "x", 1, &written));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// Only a plain file has an end that reads come to; nothing waits for a pipe, and no whole is read of anything
// but a plain file.
TEST(FileTest, OnlyAPlainFileIsReadWholeAndNothingWaitsForAPipe) {
  alarm(10);  // Ends the test if anything waits.
  Support::WriteFile("plain", "text");
  // Opening a pipe for reading blocks until a writer comes unless the open is non-blocking, and no
  // writer comes here.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const std::pair<const char*, DWORD> kinds[] = {
      {"plain", FILE_TYPE_DISK}, {"/dev/null", FILE_TYPE_CHAR}, {"pipe", FILE_TYPE_PIPE}};
  for (const auto& [name, type] : kinds) {
    const HANDLE file = CreateFileA(name, GENERIC_READ, kShareBoth, OPEN_EXISTING, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    EXPECT_EQ(GetFileType(file), type) << name;
    CloseHandle(file);
  }
  EXPECT_EQ(Platform::ReadWholeFile("plain"), "text");
  // /dev/zero has no end, so a whole read of it could not finish; the refusal has to come from the
  // kind of file.
  for (const char* name : {"pipe", "/dev/zero"}) {
    EXPECT_EQ(Platform::ReadWholeFile(name), std::nullopt) << name;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << name;
    EXPECT_FALSE(CopyFileA(name, "copy", FALSE)) << name;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("copy"));
  // Cancels the timer, which would otherwise kill the process during a later test.
  alarm(0);
}

TEST(FileSystemTest, AReplacementIsWholeOrAbsentAndKeepsThePermissions) {
  Support::WriteFile("settings/file", "old");
  chmod("settings/file", 0640);
  Support::ChildProcess cramped([](const Support::Channel&) {
    // With the signal ignored, a write past the limit fails with an error, so the call itself must
    // clean up. The limit is set in a child because it would hold for the rest of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (Platform::ReplaceFileContents("settings/file", std::string(2000, 'x'))) _exit(1);
  });
  EXPECT_EQ(cramped.Wait(), 0);
  EXPECT_EQ(Support::ReadFile("settings/file"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("settings"), {}), 1);

  EXPECT_TRUE(Platform::ReplaceFileContents("settings/file", "new"));
  EXPECT_EQ(Support::ReadFile("settings/file"), "new");
  EXPECT_EQ(std::filesystem::status("settings/file").permissions(), std::filesystem::perms(0640));
}

std::vector<std::string> FolderContents(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

TEST(FileSystemTest, AWriterThatDiesLeavesNothingThatLasts) {
  Support::WriteFile("settings/file", "old");
  Support::ChildProcess killed([](const Support::Channel&) {
    // Here SIGXFSZ keeps its default action and kills the writer in the middle of its write, with
    // no chance to clean up. A core limit of 0 keeps it from leaving a core file.
    const rlimit limit = {1000, 1000}, noCore = {0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &noCore);
    Platform::ReplaceFileContents("settings/file", std::string(2000, 'x'));
  });
  EXPECT_EQ(killed.Wait(), 128 + SIGXFSZ);
  EXPECT_EQ(FolderContents("settings"), std::vector<std::string>{"file"});

  // Staged files of writers that died at the last moment, or of a writer that is still at work.
  Support::WriteFile("settings/.staged-17-17", "half");
  // Of the three names, .staged-17-17 is locked by nobody and goes with the next replacement; this
  // one lacks the two numbers and stays; .staged-18-19 stays because a living process holds its
  // lock.
  Support::WriteFile("settings/.staged-notes", "somebody's own");
  Support::ChildProcess writer([](const Support::Channel& parent) {
    const int file = open("settings/.staged-18-19", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    flock(file, LOCK_EX);
    parent.Send();
    parent.Receive();
  });
  ASSERT_TRUE(writer.Receive());
  EXPECT_TRUE(Platform::ReplaceFileContents("settings/file", "new"));
  EXPECT_EQ(Support::ReadFile("settings/file"), "new");
  EXPECT_EQ(FolderContents("settings"), (std::vector<std::string>{".staged-18-19", ".staged-notes", "file"}));
}

// A reader that reads a file whole takes a moment and lets go, so it never costs a writer its replacement.
TEST(FileSystemTest, ReadersOfAFileNeverKeepItFromBeingReplaced) {
  constexpr int kReplacements = 300;
  Support::WriteFile("settings/file", "0");
  Support::ChildProcess reader([](const Support::Channel& parent) {
    parent.Send();
    int torn = 0;
    while (!std::filesystem::exists("stop")) {
      const auto contents = Platform::ReadWholeFile("settings/file");
      // Each version repeats a single character, so a second one in the same contents means parts
      // of two versions. None is empty, so front() has something to return.
      if (contents && contents->find_first_not_of(contents->front()) != std::string::npos) ++torn;
    }
    EXPECT_EQ(torn, 0);
  });
  ASSERT_TRUE(reader.Receive());
  int refused = 0;
  for (int i = 1; i <= kReplacements; ++i) {
    if (!Platform::ReplaceFileContents("settings/file", std::string(4096, static_cast<char>('0' + i % 10))))
      ++refused;
  }
  Support::WriteFile("stop", "");
  EXPECT_EQ(reader.Wait(), 0);
  EXPECT_EQ(refused, 0);
}

TEST(FileSystemTest, MovesAndCautiousCopiesNeverOverwrite) {
  Support::WriteFile("a", "first");
  Support::WriteFile("b", "second");
  EXPECT_FALSE(MoveFileA("a", "b"));
  EXPECT_FALSE(CopyFileA("a", "b", TRUE));
  EXPECT_EQ(Support::ReadFile("b"), "second");
  EXPECT_TRUE(CopyFileA("a", "b", FALSE));
  EXPECT_TRUE(MoveFileA("b", "c"));
  EXPECT_EQ(Support::ReadFile("c"), "first");
}

TEST(FileSystemTest, FullPathResolvesDotsAsText) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a/./b/../c", "/a/c"},
      {"/a//b/", "/a/b/"},
      {"/../..", "/"},
      {"C:\\a\\..\\..\\b.txt", "C:\\b.txt"},
      {"\\\\server\\share\\..\\x", "\\\\server\\share\\x"},
      {"sub\\..\\name", std::filesystem::current_path().string() + "\\name"},
  };
  // The folders need not exist. In C:\a\..\..\b.txt the first .. removes a and the second finds
  // nothing left to remove, as the drive is a floor, like the root and the share. A relative name
  // is joined to the current folder, here with a backslash.
  for (const auto& [path, full] : cases) EXPECT_EQ(Platform::FullPath(path), full);
}

TEST(FileSystemTest, AReplacedFileIsLaterEvenThanOneFromTheFuture) {
  ASSERT_TRUE(Platform::CreateFileWithContents("book", "first"));
  EXPECT_FALSE(Platform::CreateFileWithContents("book", "second"));
  EXPECT_EQ(Support::ReadFile("book"), "first");

  // With the file dated an hour ahead, a replacement stamped with the current time would look
  // older than what it replaced, and a comparison of times would miss the change.
  std::filesystem::last_write_time("book", std::filesystem::last_write_time("book") + std::chrono::hours(1));
  const auto before = Platform::LastWriteTime("book");
  ASSERT_TRUE(Platform::ReplaceFileContents("book", "third"));
  EXPECT_GT(Platform::LastWriteTime("book"), before);
}

TEST(FileSystemTest, AFileLockOutlastsTheReplacingOfItsFile) {
  Support::WriteFile("book", "");
  std::filesystem::create_symlink("book", "link");
  {
    const Platform::FileLock lock("book");
    ASSERT_TRUE(lock.IsHeld());
    ASSERT_TRUE(Platform::ReplaceFileContents("book", "new"));
    // The link is resolved before locking, so both names compete for one lock, and a second
    // request from the same process is refused too.
    EXPECT_FALSE(Platform::FileLock("link").IsHeld());
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  }
  EXPECT_TRUE(Platform::FileLock("book").IsHeld());
}

TEST(FileSystemTest, WaitersForAFileLockGetItInTheOrderInWhichTheyAsked) {
  // A child of a holder would hold the lock too, so the holder is a process of its own.
  Support::ChildProcess holder([](const Support::Channel& parent) {
    auto lock = std::make_unique<Platform::FileLock>("book");
    parent.Send(lock->IsHeld());
    parent.Receive();
    lock.reset();
    // Asking again at once, the one who let go comes after those who wait.
    parent.Send(Platform::FileLock("book").IsHeld());
  });
  ASSERT_EQ(holder.Receive(), 1);

  // Each tells the test when it first pauses, which it does only once it stands in line.
  const auto waiter = [](char name) {
    auto child = std::make_unique<Support::ChildProcess>([name](const Support::Channel& parent) {
      Support::FakeClock clock;
      bool isInLine = false;
      // The first pause sends the report. The short real sleep gives the other processes time to
      // run, as the clock itself is fake.
      clock.afterSleep = [&] {
        if (!std::exchange(isInLine, true)) parent.Send();
        usleep(5000);
      };
      const Platform::FileLock lock("book", 10'000);
      ASSERT_TRUE(lock.IsHeld());
      std::ofstream("order", std::ios::app) << name;
      usleep(50'000);
    });
    // Does not return before the child stands in line, which is what fixes the order 1, x, 2.
    child->Receive();
    return child;
  };
  const auto first = waiter('1');
  // A waiter that dies in line must not hold up those behind it; if it did, the second would run
  // out of time.
  waiter('x')->Kill();
  const auto second = waiter('2');

  holder.Send();
  // 0 because the former holder asks without waiting while others stand in line.
  EXPECT_EQ(holder.Receive(), 0);
  EXPECT_EQ(first->Wait(), 0);
  EXPECT_EQ(second->Wait(), 0);
  EXPECT_EQ(Support::ReadFile("order"), "12");
  EXPECT_TRUE(Platform::FileLock("book").IsHeld());
}

TEST(FileSystemTest, AFileLockWaitsAsLongAsTheOneInFrontMoves) {
  Support::FakeClock clock;
  Support::ChildProcess holder([](const Support::Channel& parent) {
    const Platform::FileLock lock("book");
    parent.Send();
    parent.Receive();
  });
  holder.Receive();
  EXPECT_FALSE(Platform::FileLock("book", 500).IsHeld());
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  // Nothing moved in front, so the wait used exactly its 500 milliseconds, and the total goes on
  // from there.
  EXPECT_EQ(clock.sleptMilliseconds, 500);

  // While it waits, its companion is taken away, and a newcomer locks the one made in its place. What the
  // holder lets go then is a lock that nobody else can see any more.
  std::unique_ptr<Support::ChildProcess> newcomer;
  clock.afterSleep = [&] {
    if (newcomer) return;
    std::filesystem::remove("book.lock");
    newcomer = std::make_unique<Support::ChildProcess>([](const Support::Channel& parent) {
      const Platform::FileLock lock("book");
      parent.Send(lock.IsHeld());
      parent.Receive();
    });
    EXPECT_EQ(newcomer->Receive(), 1);
    holder.Kill();
  };
  EXPECT_FALSE(Platform::FileLock("book", 500).IsHeld());
  // 500 from the first wait, 1 for the pause in which the companion was swapped, and a fresh 500,
  // since the change in front starts the allowance again.
  EXPECT_EQ(clock.sleptMilliseconds, 1001);
  newcomer->Kill();
  EXPECT_TRUE(Platform::FileLock("book").IsHeld());
}

// A private name is walked link by link: the user's own links lead where they lead, and a link that another
// user made, at the name or on the way, stops every call that would write, make or lock at its end.
TEST(FileSystemTest, APrivateNameFollowsOnlyTheUsersOwnLinks) {
  constexpr uid_t kStranger = 65534;
  const auto strangers = [&](const char* target, const char* link) {
    std::filesystem::create_symlink(target, link);
    // lchown changes the link and not its target. It needs the right to give files away, so the
    // test has to run as root or with that right; a failed ASSERT here leaves only this lambda and
    // not the test.
    ASSERT_EQ(lchown(link, kStranger, kStranger), 0);
  };
  std::filesystem::create_directories("real");
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* name;
    const char* written;  // Where the contents land; null when the call is refused.
  } cases[] = {
      {"an own link",
       [] {
         Support::WriteFile("real/book", "old");
         std::filesystem::create_symlink("real/book", "link");
       },
       "link", "real/book"},
      {"an own link to a folder", [] { std::filesystem::create_directory_symlink("real", "folder"); },
       "folder/book", "real/book"},
      {"an own link that leads nowhere", [] { std::filesystem::create_symlink("real/none/book", "link"); },
       "link", "link"},
      {"a stranger's link", [&] { strangers("real/book", "link"); }, "link", nullptr},
      {"a stranger's link to a folder", [&] { strangers("real", "folder"); }, "folder/book", nullptr},
      {"own links in a loop",
       [] {
         std::filesystem::create_symlink("loop", "link");
         std::filesystem::create_symlink("link", "loop");
       },
       "link", nullptr},
  };
  for (const auto& [what, plant, name, written] : cases) {
    SCOPED_TRACE(what);
    // remove takes a link itself and not what it leads to, and a missing name is no error, so each
    // case starts without the leftovers of the previous one.
    for (const char* made : {"link", "loop", "folder", "real/book", "real/book.lock"})
      std::filesystem::remove(made);
    plant();
    const bool replaced = Platform::ReplaceFileContents(name, "replaced", Platform::Privacy::kPrivate);
    // Saved at once, as the append and the lock may replace it.
    const DWORD why = GetLastError();
    const bool appended = Platform::AppendToFile(name, "+", Platform::Privacy::kPrivate);
    const bool locked = Platform::FileLock(name, 0, Platform::Privacy::kPrivate).IsHeld();
    EXPECT_EQ(replaced, written != nullptr);
    EXPECT_EQ(appended, written != nullptr);
    EXPECT_EQ(locked, written != nullptr);
    if (written) {
      // Both writes must have reached the same file. For the link that leads nowhere this is the
      // link's own name, because real/none does not exist.
      EXPECT_EQ(Support::ReadFile(written), "replaced+");
      EXPECT_TRUE(std::filesystem::exists(std::string(written) + ".lock"));
    } else {
      EXPECT_NE(why, ERROR_SUCCESS);
      EXPECT_FALSE(std::filesystem::exists("real/book"));
      EXPECT_FALSE(std::filesystem::exists("real/book.lock"));
    }
  }
  // The name is free: the last case removed folder and planted only link and loop.
  strangers("real", "folder");
  EXPECT_FALSE(Platform::CreateFolders("folder/new", Platform::Privacy::kPrivate));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists("real/new"));
}

// What a private call makes is the user's alone whatever the umask; what it finds keeps its mode.
TEST(FileSystemTest, APrivateCallMakesPrivateFilesAndFolders) {
  // With no bits masked, a private mode can only come from the call itself and not from a strict
  // umask.
  umask(0);
  ASSERT_TRUE(Platform::CreateFolders("open/made/deeper", Platform::Privacy::kShared));
  // The folder open already exists from the shared call and keeps its mode; this call makes just
  // the two folders below it.
  ASSERT_TRUE(Platform::CreateFolders("open/private/deeper", Platform::Privacy::kPrivate));
  ASSERT_TRUE(Platform::ReplaceFileContents("open/private/new", "x", Platform::Privacy::kPrivate));
  ASSERT_TRUE(Platform::AppendToFile("open/private/log", "x", Platform::Privacy::kPrivate));
  // The lock is let go at the end of the statement, but its companion file stays, and its mode is
  // checked below.
  ASSERT_TRUE(Platform::FileLock("open/private/new", 0, Platform::Privacy::kPrivate).IsHeld());
  ASSERT_TRUE(Platform::ReplaceFileContents("open/shared", "x"));
  ASSERT_TRUE(Platform::ReplaceFileContents("open/shared", "y", Platform::Privacy::kPrivate));
  const auto mode = [](const char* name) {
    return std::filesystem::status(name).permissions() & std::filesystem::perms::all;
  };
  using enum std::filesystem::perms;
  EXPECT_EQ(mode("open"), all);
  EXPECT_EQ(mode("open/private"), owner_all);
  EXPECT_EQ(mode("open/private/deeper"), owner_all);
  for (const char* file : {"open/private/new", "open/private/log", "open/private/new.lock"}) {
    EXPECT_EQ(mode(file), owner_read | owner_write) << file;
  }
  EXPECT_EQ(mode("open/shared"),
            owner_read | owner_write | group_read | group_write | others_read | others_write);
}

}  // namespace
