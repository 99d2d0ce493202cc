// Ini-style settings in the registry: a section is a key below the key path, and an entry is a value in it.
//
// A null section or entry is logged as a failed check and answered with 0. An object belongs to one thread at
// a time, and keeps no key open between calls.
#pragma once

#include <cstdint>
#include <string>

#include "vxplatform/registry/registry.h"
#include "vxtools/export.h"

inline constexpr char kDefaultProfileKeyPath[] = "Software\\Daxmor\\SorrelmarkProfile";

class VXTOOLS_API CVXRegistryKey {
 public:
  // `root` is HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS. Another root or a null
  // text is logged, and leaves an object that reads only defaults and writes nothing.
  explicit CVXRegistryKey(HKEY root);
  CVXRegistryKey(HKEY root, const char* section, const char* entry);
  CVXRegistryKey(HKEY root, const char* keyPath);
  virtual ~CVXRegistryKey() = default;

  // A value of the wrong type is a failed check, and gives 0 rather than the default.
  virtual uint32_t GetProfileIntA(const char* section, const char* entry, int defaultValue);
  // Answers the bytes read, with the NUL. A text that is missing or does not fit gives `defaultText` (null:
  // empty), cut to fit, and the answer `size`.
  virtual uint32_t GetProfileStringA(const char* section, const char* entry, const char* defaultText,
                                     char* buffer, uint32_t size);
  virtual BOOL WriteProfileInt(const char* section, const char* entry, int value);
  // A null text deletes the entry. A null entry deletes the section, unless it has keys below it.
  virtual BOOL WriteProfileStringA(const char* section, const char* entry, const char* text);

  // For the constructor's entry in the section that was last opened; at first that is the constructor's.
  uint32_t GetProfileIntA(int defaultValue);
  uint32_t GetProfileStringA(const char* defaultText, char* buffer, uint32_t size);
  BOOL WriteProfileInt(int value);
  BOOL WriteProfileStringA(const char* text);

 protected:
  enum WRITE_CONTEXT { kReadSection = 1, kWriteSection = 2, kCreateSection = 3 };

  // A null root stays as it is, a null key path is the default, and a null section or entry is empty.
  void Init(HKEY root, const char* keyPath, const char* section, const char* entry);

  // No key when it cannot be opened. `section` may be the stored one.
  Platform::OwnedKey OpenSectionKey(const char* section, WRITE_CONTEXT mode);

 private:
  static Platform::OwnedKey OpenBelow(HKEY parent, const char* path, WRITE_CONTEXT mode);

  HKEY m_root = nullptr;
  std::string m_keyPath;
  std::string m_section;
  std::string m_entry;
};

// The old layout, below HKEY_CLASSES_ROOT: an entry is the unnamed value of the key "section\entry". No
// section can be deleted through it.
class VXTOOLS_API CVX16BitRegistryKey : public CVXRegistryKey {
 public:
  CVX16BitRegistryKey();
  explicit CVX16BitRegistryKey(const char* keyPath);  // Null: the default.
  CVX16BitRegistryKey(const char* section, const char* entry);

  using CVXRegistryKey::GetProfileIntA;
  using CVXRegistryKey::GetProfileStringA;
  using CVXRegistryKey::WriteProfileInt;
  using CVXRegistryKey::WriteProfileStringA;

  uint32_t GetProfileIntA(const char* section, const char* entry, int defaultValue) override;
  uint32_t GetProfileStringA(const char* section, const char* entry, const char* defaultText, char* buffer,
                             uint32_t size) override;
  BOOL WriteProfileInt(const char* section, const char* entry, int value) override;
  BOOL WriteProfileStringA(const char* section, const char* entry, const char* text) override;
};
