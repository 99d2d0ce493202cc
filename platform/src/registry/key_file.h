// How registry keys lie on disk. A key is one small file, which is only ever replaced as a whole, so a reader
// needs no lock and a change rewrites nothing but the key that it concerns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vxplatform/types.h"

namespace Platform {

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::string data;
};

struct KeyContents {
  std::string name;
  std::string keyClass;
  std::string identity;  // Tells a key from an earlier one of its name. Empty for a root.
  std::vector<RegistryValue> values;
};

// The place of a key, which need not exist. Whoever changes anything holds the FolderLock of
// RegistryFolder(). Each operation answers ERROR_SUCCESS or an error code.
class KeyFile {
 public:
  static KeyFile Root(std::string_view name);
  KeyFile Child(std::string_view name) const;

  const std::string& RegistryFolder() const { return m_registryFolder; }
  bool IsRoot() const { return m_isRoot; }

  // ERROR_FILE_NOT_FOUND when there is no such key. A root that was never written is empty.
  DWORD Read(KeyContents& contents) const;
  DWORD Write(const KeyContents& contents) const;
  DWORD Remove() const;

  // In alphabetical order.
  DWORD ListChildren(std::vector<std::string>& names) const;

 private:
  std::string FilePath() const;
  std::string ChildrenFolder() const;

  std::string m_registryFolder;
  std::string m_stem;  // The path of the key's file without its extension.
  bool m_isRoot = false;
};

}  // namespace Platform
