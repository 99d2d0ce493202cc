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
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/folders.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareBoth = FILE_SHARE_READ | FILE_SHARE_WRITE;

DWORD OpenResult(const char* name, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
  const HANDLE file = CreateFileA(name, access, share, disposition, 0);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return ERROR_SUCCESS;
}

TEST(FileTest, TwoHandlesCoexistExactlyWhenEachSharesWhatTheOtherDoes) {
  Support::WriteFile("book", "");
  const auto asShareBits = [](DWORD access) {
    return (access & GENERIC_READ ? FILE_SHARE_READ : 0) | (access & GENERIC_WRITE ? FILE_SHARE_WRITE : 0);
  };
  for (const DWORD firstAccess : {GENERIC_READ, GENERIC_WRITE, kReadWrite}) {
    for (DWORD firstShare = 0; firstShare <= kShareBoth; ++firstShare) {
      const HANDLE first = CreateFileA("book", firstAccess, firstShare, OPEN_EXISTING, 0);
      for (const DWORD access : {GENERIC_READ, GENERIC_WRITE, kReadWrite}) {
        for (DWORD share = 0; share <= kShareBoth; ++share) {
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

TEST(FileTest, FailuresGetTheirOwnCodes) {
  Support::WriteFile("folder/book", "x");
  EXPECT_EQ(OpenResult("folder\\book", GENERIC_READ, 0), ERROR_SUCCESS);
  EXPECT_EQ(OpenResult("folder/none", GENERIC_READ, 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenResult("none/book", GENERIC_READ, 0), ERROR_PATH_NOT_FOUND);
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
  for (const char* name : {"pipe", "/dev/zero"}) {
    EXPECT_EQ(Platform::ReadWholeFile(name), std::nullopt) << name;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << name;
    EXPECT_FALSE(CopyFileA(name, "copy", FALSE)) << name;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("copy"));
  alarm(0);
}

TEST(FileSystemTest, AReplacementIsWholeOrAbsentAndKeepsThePermissions) {
  Support::WriteFile("settings/file", "old");
  chmod("settings/file", 0640);
  Support::ChildProcess cramped([](const Support::Channel&) {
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
    const rlimit limit = {1000, 1000}, noCore = {0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &noCore);
    Platform::ReplaceFileContents("settings/file", std::string(2000, 'x'));
  });
  EXPECT_EQ(killed.Wait(), 128 + SIGXFSZ);
  EXPECT_EQ(FolderContents("settings"), std::vector<std::string>{"file"});

  // Staged files of writers that died at the last moment, or of a writer that is still at work.
  Support::WriteFile("settings/.staged-17-17", "half");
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
  for (const auto& [path, full] : cases) EXPECT_EQ(Platform::FullPath(path), full);
}

TEST(FileSystemTest, AReplacedFileIsLaterEvenThanOneFromTheFuture) {
  ASSERT_TRUE(Platform::CreateFileWithContents("book", "first"));
  EXPECT_FALSE(Platform::CreateFileWithContents("book", "second"));
  EXPECT_EQ(Support::ReadFile("book"), "first");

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
    EXPECT_FALSE(Platform::FileLock("link").IsHeld());
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  }
  EXPECT_TRUE(Platform::FileLock("book").IsHeld());
}

}  // namespace
