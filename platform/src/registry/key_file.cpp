#include "registry/key_file.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "fields.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/text/code_page.h"

namespace Platform {
namespace {

constexpr std::string_view kSignature = "VXREGISTRY 1";

// Every name on disk ends in one of these, so not even a key called ".." leads out of the registry.
constexpr std::string_view kFileExtension = ".key";
constexpr std::string_view kFolderExtension = ".sub";

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// One file name for all spellings of a key's name, and for no other.
std::string StemOf(std::string_view name) {
  std::string stem;
  for (const char given : name) {
    const char c = ToLower(given);
    stem += IsPlain(c) ? std::string(1, c) : fmt::format("%{:02x}", static_cast<unsigned char>(c));
  }
  constexpr size_t kLongestSpelledOut = 64;
  if (stem.size() <= kLongestSpelledOut) return stem;

  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
  SHA256(reinterpret_cast<const unsigned char*>(stem.data()), stem.size(), digest.data());
  return fmt::format("~{:02x}", fmt::join(digest, ""));
}

std::string Serialize(const KeyContents& key) {
  std::string file;
  PutField(file, kSignature);
  for (const std::string* field : {&key.name, &key.keyClass, &key.identity}) PutField(file, *field);
  for (const RegistryValue& value : key.values) {
    PutField(file, {reinterpret_cast<const char*>(&value.type), sizeof value.type});
    PutField(file, value.name);
    PutField(file, value.data);
  }
  PutField(file, "");
  return file;
}

bool Parse(std::string_view file, KeyContents& key) {
  if (TakeField(file) != kSignature) return false;
  const auto take = [&file](std::string& field) {
    auto taken = TakeField(file);
    if (taken) field = std::move(*taken);
    return taken.has_value();
  };
  if (!take(key.name) || !take(key.keyClass) || !take(key.identity)) return false;
  for (std::string type; take(type);) {
    if (type.empty()) return true;
    RegistryValue& value = key.values.emplace_back();
    if (type.size() != sizeof value.type || !take(value.name) || !take(value.data)) return false;
    std::memcpy(&value.type, type.data(), sizeof value.type);
  }
  return false;
}

DWORD ReadKey(const std::string& path, KeyContents& contents) {
  contents = {};
  if (const auto file = ReadWholeFile(path))
    return Parse(*file, contents) ? ERROR_SUCCESS : ERROR_REGISTRY_CORRUPT;
  return GetLastError() == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : GetLastError();
}

}  // namespace

KeyFile KeyFile::Root(std::string_view name) {
  KeyFile root;
  root.m_registryFolder = DataRoot() + "registry/";
  root.m_stem = root.m_registryFolder + StemOf(name);
  root.m_isRoot = true;
  return root;
}

KeyFile KeyFile::Child(std::string_view name) const {
  KeyFile child;
  child.m_registryFolder = m_registryFolder;
  child.m_stem = ChildrenFolder() + '/' + StemOf(name);
  return child;
}

std::string KeyFile::FilePath() const { return std::string(m_stem).append(kFileExtension); }

std::string KeyFile::ChildrenFolder() const { return std::string(m_stem).append(kFolderExtension); }

DWORD KeyFile::Read(KeyContents& contents) const {
  const DWORD error = ReadKey(FilePath(), contents);
  return m_isRoot && error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

DWORD KeyFile::Write(const KeyContents& contents) const {
  const bool written = CreateFolders(FolderOf(m_stem), Privacy::kPrivate) &&
                       ReplaceFileContents(FilePath(), Serialize(contents), Privacy::kPrivate);
  return written ? ERROR_SUCCESS : GetLastError();
}

DWORD KeyFile::Remove() const {
  // The folders on the way are taken as a write takes them: through another user's link the deletion would
  // land somewhere else.
  if (!CreateFolders(FolderOf(m_stem), Privacy::kPrivate) || !DeleteFileA(FilePath().c_str()))
    return GetLastError();
  std::error_code ignored;  // The key is gone; a folder that stays behind holds no keys and does no harm.
  std::filesystem::remove(ChildrenFolder(), ignored);
  return ERROR_SUCCESS;
}

DWORD KeyFile::ListChildren(std::vector<std::string>& names) const {
  names.clear();
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ChildrenFolder(), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->path().native().ends_with(kFileExtension)) continue;
    KeyContents child;
    const DWORD result = ReadKey(entry->path(), child);
    if (result == ERROR_FILE_NOT_FOUND) continue;  // Deleted just now.
    if (result != ERROR_SUCCESS) return result;
    names.push_back(std::move(child.name));
  }
  std::ranges::sort(names, [](const auto& a, const auto& b) { return CompareIgnoringCase(a, b) < 0; });
  return error == std::errc::no_such_file_or_directory ? ERROR_SUCCESS : ErrorFromErrno(error.value());
}

}  // namespace Platform
