/*
 * Calls the registry functions as a program would and, where storage matters, also looks at the
 * files that they leave in the scratch folder. Create makes a key or opens it if it exists, and
 * Set, Query and List work through the handle it returns, with the rights asked for. Two tests
 * start a child process to show that values reach other processes and that concurrent writes are
 * kept.
 */
#include "vxplatform/registry/registry.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "support/child_process.h"
#include "support/folders.h"
#include "vxplatform/files/file_system.h"

namespace {

using Platform::OwnedKey;
using testing::ElementsAre;

OwnedKey Create(const std::string& path, REGSAM access = KEY_ALL_ACCESS) {
  OwnedKey key;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), nullptr, access, key.Receive(), nullptr), 0u);
  return key;
}

DWORD Set(const OwnedKey& key, const std::string& name, DWORD number) {
  return RegSetValueExA(key.Get(), name.c_str(), REG_DWORD, &number, sizeof number);
}

DWORD Query(const OwnedKey& key, const char* name) {
  return RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr);
}

std::vector<std::string> List(decltype(RegEnumKeyExA) nameAt, const OwnedKey& key) {
  std::vector<std::string> names;
  char name[256];
  // The call replaces `size` with the length of the name, so it is reset to the full buffer each
  // time. Any error ends the loop, so a refused handle gives an empty list just as an empty key
  // does.
  for (DWORD size = sizeof name; nameAt(key.Get(), names.size(), name, &size) == 0; size = sizeof name) {
    names.emplace_back(name, size);
  }
  return names;
}

std::map<std::string, int64_t> FilesWithTimes() {
  std::map<std::string, int64_t> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Support::ScratchPath())) {
    if (entry.is_regular_file()) files[entry.path()] = *Platform::LastWriteTime(entry.path().native());
  }
  return files;
}

TEST(Registry, ValuesOutliveTheProcessThatWroteThemAndIgnoreCase) {
  Support::ChildProcess writer([](auto&) {
    EXPECT_EQ(RegSetValueExA(Create("Software\\Caf\xE9").Get(), "Name", REG_BINARY, "a\0b", 3), 0u);
  });
  ASSERT_EQ(writer.Wait(), 0);

  OwnedKey key;
  DWORD disposition = 0;
  // The spelling differs in the accented letter too, so ignoring case has to go beyond ASCII.
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\CAF\xC9", "", KEY_READ, key.Receive(), &disposition), 0u);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  char data[] = "????";
  DWORD type = 0, size = 2;
  // Two bytes are too few for three. The call leaves the buffer alone but sets `size` to 3, which
  // is why the same call succeeds the second time.
  EXPECT_EQ(RegQueryValueExA(key.Get(), "nAME", &type, data, &size), ERROR_MORE_DATA);
  EXPECT_STREQ(data, "????");
  EXPECT_EQ(RegQueryValueExA(key.Get(), "nAME", &type, data, &size), 0u);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::string(data, size), std::string("a\0b", 3));
  EXPECT_EQ(Query(key, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", KEY_READ, key.Receive()), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, KeysAreListedAlphabeticallyAndValuesAsTheyWereMade) {
  const OwnedKey key = Create("k");
  // "B" meets the existing "b", which keeps its spelling and its place. Sorting ignores case as
  // well, or "C" would come before "a".
  for (const std::string name : {"b", "C", "a", "B"}) {
    Create("k\\" + name);
    Set(key, name, 1);
  }
  EXPECT_THAT(List(RegEnumKeyExA, key), ElementsAre("a", "b", "C"));
  EXPECT_THAT(List(RegEnumValueA, key), ElementsAre("b", "C", "a"));

  EXPECT_EQ(RegDeleteKeyA(key.Get(), "A"), 0u);
  EXPECT_EQ(RegDeleteValueA(key.Get(), "c"), 0u);
  EXPECT_THAT(List(RegEnumKeyExA, key), ElementsAre("b", "C"));
  EXPECT_THAT(List(RegEnumValueA, key), ElementsAre("b", "a"));

  // Even a name of one character needs a second byte for the terminator.
  char name[1];
  DWORD size = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(key.Get(), 0, name, &size), ERROR_MORE_DATA);
}

TEST(Registry, AHandleHasOnlyTheRightsThatItWasOpenedWith) {
  // The child has to exist, so that deleting it below fails for lack of rights and not because it
  // is missing.
  Create("k\\child");
  const OwnedKey reader = Create("k", KEY_READ), writer = Create("k", KEY_WRITE);
  OwnedKey other;
  EXPECT_EQ(Set(writer, "v", 1), 0u);
  EXPECT_EQ(Query(writer, "v"), ERROR_ACCESS_DENIED);
  EXPECT_THAT(List(RegEnumKeyExA, writer), ElementsAre());
  EXPECT_EQ(Set(reader, "v", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(reader.Get(), "v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(reader.Get(), "child"), ERROR_ACCESS_DENIED);
  // Asking only to read the new key does not help, since creating it takes rights on the parent's
  // handle.
  EXPECT_EQ(RegCreateKeyExA(reader.Get(), "new", nullptr, KEY_READ, other.Receive(), nullptr),
            ERROR_ACCESS_DENIED);

  RegCloseKey(reader.Get());
  EXPECT_EQ(Query(reader, "v"), ERROR_INVALID_HANDLE);
}

TEST(Registry, OnlyLeavesCanBeDeletedAndTheirHandlesStayDead) {
  const OwnedKey leaf = Create("k\\leaf");
  Set(leaf, "v", 1);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "k"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_USERS, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "k\\leaf"), 0u);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "k\\leaf"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Set(leaf, "v", 2), ERROR_KEY_DELETED);
  // The key made anew at the same path starts empty, and the old handle does not come back to life
  // with it.
  EXPECT_EQ(Query(Create("k\\leaf"), "v"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Set(leaf, "v", 2), ERROR_KEY_DELETED);
}

TEST(Registry, NoNameLeavesTheFolderOrMeetsAnother) {
  // These are names that could climb out of a folder, or share a file if escaped or shortened
  // carelessly: "a/b" beside "a%2fb", "a" beside "a.sub", and two of the longest length allowed
  // that differ only in their last character.
  const std::vector<std::string> names = {"..",
                                          ".",
                                          "../../../../x",
                                          "a/b",
                                          "a%2fb",
                                          "a",
                                          "a.sub",
                                          std::string(255, '/'),
                                          std::string(254, '/') + "x"};
  // The ".." parts are ordinary names here, so each key gets a child and a grandchild called "..".
  for (const std::string& name : names) Create("k\\" + name + "\\..\\..");
  EXPECT_THAT(List(RegEnumKeyExA, Create("k")), testing::UnorderedElementsAreArray(names));
  for (const auto& [path, time] : FilesWithTimes()) {
    EXPECT_THAT(path, testing::StartsWith(Support::ScratchPath("data/registry/current_user.sub/k.")));
  }

  OwnedKey key;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\k", KEY_READ, key.Receive()), ERROR_BAD_PATHNAME);
  EXPECT_EQ(
      RegCreateKeyExA(HKEY_USERS, std::string(256, 'x').c_str(), nullptr, KEY_READ, key.Receive(), nullptr),
      ERROR_INVALID_PARAMETER);
}

// A path with an empty name in it never stands for the key above: a child's value must not land there.
TEST(Registry, AnEmptyNameInAPathIsRefused) {
  const OwnedKey parent = Create("p");
  for (const char* path : {"p\\", "p\\\\child", "p\\child\\", "\\p"}) {
    OwnedKey key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, nullptr, KEY_ALL_ACCESS, key.Receive(), nullptr),
              ERROR_BAD_PATHNAME)
        << path;
    // If a path were wrongly accepted, this value would show up in the parent, where the query
    // after the loop looks for it.
    if (key.Get()) Set(key, "v", 1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_READ, key.Receive()), ERROR_BAD_PATHNAME) << path;
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, path), ERROR_BAD_PATHNAME) << path;
  }
  EXPECT_EQ(Query(parent, "v"), ERROR_FILE_NOT_FOUND);
  // Refused paths leave nothing behind, not even the valid "child" in front of an empty name.
  // Deleting "p" depends on that, as only a key without children can go.
  EXPECT_THAT(List(RegEnumKeyExA, parent), ElementsAre());
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "p"), 0u);

  // The empty path is the key itself.
  OwnedKey same;
  EXPECT_EQ(RegOpenKeyExA(Create("q").Get(), "", KEY_READ, same.Receive()), 0u);
}

TEST(Registry, AChangeRewritesOneFileAndNoChangeNone) {
  const OwnedKey key = Create("a\\b");
  Set(key, "v", 1);
  auto before = FilesWithTimes();
  // Opening the key under another spelling and storing an equal value must not touch a file.
  Set(Create("A\\B"), "V", 1);
  EXPECT_EQ(FilesWithTimes(), before);

  Set(key, "v", 2);
  // Looking up a path that is not in `before` yields 0, so a newly made file would count as
  // changed too.
  EXPECT_EQ(
      std::ranges::count_if(FilesWithTimes(), [&](auto& file) { return before[file.first] != file.second; }),
      1);
}

TEST(Registry, ADamagedKeyIsReportedAndNotOverwritten) {
  const OwnedKey key = Create("k");
  Set(key, "v", 1);
  const std::string path = Support::ScratchPath("data/registry/current_user.sub/k.key");
  const std::string whole = Support::ReadFile(path);
  // Tries each shorter length, from 0 up to one byte less than the whole. An empty file is damage
  // as well, not a key without values.
  for (size_t size = 0; size < whole.size(); ++size) {
    Support::WriteFile(path, whole.substr(0, size));
    EXPECT_EQ(Set(key, "w", 1), ERROR_REGISTRY_CORRUPT) << size;
  }
}

TEST(Registry, TwoProcessesWritingOneKeyLoseNothing) {
  constexpr int kEach = 40;
  const auto write = [](const std::string& prefix) {
    // The key is opened anew for each value, and the prefixes keep the names of the two processes
    // apart. If one process wrote back a state that it read before the other's change, fewer than
    // 80 values would remain.
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(Set(Create("a\\b"), prefix + std::to_string(i), i), 0u);
  };
  Support::ChildProcess child([&](auto&) { write("child"); });
  write("parent");
  // The child must have finished before the values are counted.
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(List(RegEnumValueA, Create("a\\b")).size(), 2u * kEach);
}

}  // namespace
