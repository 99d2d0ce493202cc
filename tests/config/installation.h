// What an installer leaves in the registry, written without the help of the code under test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "vxplatform/registry/registry.h"

inline const std::string kProductKey = "Software\\Daxmor\\Sorrelmark";
inline const std::string kCommonKey = "Software\\Daxmor\\SorrelmarkCommon";

inline void PutBytes(const std::string& path, const char* name, DWORD type, std::string_view bytes,
                     HKEY root = HKEY_LOCAL_MACHINE) {
  Platform::OwnedKey key;
  RegCreateKeyExA(root, path.c_str(), nullptr, KEY_WRITE, key.Receive(), nullptr);
  ASSERT_EQ(RegSetValueExA(key.Get(), name, type, bytes.data(), bytes.size()), ERROR_SUCCESS);
}

inline void PutText(const std::string& path, const char* name, const std::string& text) {
  PutBytes(path, name, REG_SZ, text + '\0');
}

inline bool KeyExists(const std::string& path, HKEY root = HKEY_LOCAL_MACHINE) {
  Platform::OwnedKey key;
  return RegOpenKeyExA(root, path.c_str(), KEY_READ, key.Receive()) == ERROR_SUCCESS;
}

inline void RecordInstallation(int version, const std::string& flavor, const std::string& exePath,
                               const std::string& timeStamp = "07/04/2019 01:30:00 PM") {
  const std::string key = kProductKey + '\\' + std::to_string(version) + ".0\\" + flavor;
  PutText(key, "Path", exePath);
  PutText(key, "InstallTimeStamp", timeStamp);
}
