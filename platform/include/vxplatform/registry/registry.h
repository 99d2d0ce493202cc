// The registry: trees of keys that hold typed values, kept in the folder "registry" of the data root.
//
// Names are matched without regard to case and keep the case in which they were first written. Only '\'
// separates the keys of a path; every other character is part of a name. A null path or name is the empty
// one: the key itself, or its unnamed value.
//
// A change is on disk when its call returns, and whole or not at all. Any thread and any process may call at
// any time. Each call answers ERROR_SUCCESS or an error code; besides its own, these are
//   ERROR_INVALID_HANDLE     the key is not open
//   ERROR_ACCESS_DENIED      the key was not opened with the right that the call needs
//   ERROR_KEY_DELETED        the key was deleted while open, even if another of its name has been made since
//   ERROR_REGISTRY_CORRUPT   the key's file is damaged; it is left as it is
#pragma once

#include "vxplatform/errors.h"
#include "vxplatform/export.h"
#include "vxplatform/types.h"

namespace Platform {
class RegistryKey;
}
using HKEY = Platform::RegistryKey*;

// The roots are always open, with every right.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(uintptr_t{0x80000000}))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(uintptr_t{0x80000001}))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(uintptr_t{0x80000002}))
#define HKEY_USERS (reinterpret_cast<HKEY>(uintptr_t{0x80000003}))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(uintptr_t{0x80000005}))

using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x1;         // Read and list values.
inline constexpr REGSAM KEY_SET_VALUE = 0x2;           // Write and delete values.
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x4;      // Make and delete keys.
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x8;  // List keys.
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// A value's type is only a label: its bytes are kept as they are given.
inline constexpr DWORD REG_SZ = 1;  // A text with its NUL.
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Longer names are ERROR_INVALID_PARAMETER.
inline constexpr size_t kMaxRegistryKeyName = 255;
inline constexpr size_t kMaxRegistryValueName = 16383;

// ---- Keys

// `*key` is null after a failure. A missing key is ERROR_FILE_NOT_FOUND. A path with an empty name in it, one
// that starts or ends with '\' or has two of them together, is ERROR_BAD_PATHNAME.
VXPLATFORM_API DWORD RegOpenKeyExA(HKEY parent, const char* path, REGSAM access, HKEY* key);

// The same, but makes each key of the path that is missing. `keyClass` and `disposition` may be null.
VXPLATFORM_API DWORD RegCreateKeyExA(HKEY parent, const char* path, const char* keyClass, REGSAM access,
                                     HKEY* key, DWORD* disposition);

// Closing a root does nothing.
VXPLATFORM_API DWORD RegCloseKey(HKEY key);

// Deletes a key with its values. A root, and a key that has keys below it, are ERROR_ACCESS_DENIED.
VXPLATFORM_API DWORD RegDeleteKeyA(HKEY parent, const char* path);

// ---- Values

// `*size` is the room in `data`, and becomes the value's size. When the room is too small the answer is
// ERROR_MORE_DATA and `data` stays as it was. Any of the outputs may be null, but `size` only when `data` is.
// A missing value is ERROR_FILE_NOT_FOUND.
VXPLATFORM_API DWORD RegQueryValueExA(HKEY key, const char* name, DWORD* type, void* data, DWORD* size);
VXPLATFORM_API DWORD RegSetValueExA(HKEY key, const char* name, DWORD type, const void* data, DWORD size);
VXPLATFORM_API DWORD RegDeleteValueA(HKEY key, const char* name);

// ---- Listing

// The name of the key or value at `index`, or ERROR_NO_MORE_ITEMS. Keys come in alphabetical order, values in
// the order of their making. `*size` is the room in `name`, and becomes the name's length; a name that does
// not fit with its NUL is ERROR_MORE_DATA. A walk with rising indexes sees the names as they were at its
// start.
VXPLATFORM_API DWORD RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* size);
VXPLATFORM_API DWORD RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* size);

namespace Platform {

// Owns an open key.
class OwnedKey {
 public:
  OwnedKey() = default;
  OwnedKey(OwnedKey&& other) noexcept : m_key(other.m_key) { other.m_key = nullptr; }
  OwnedKey& operator=(OwnedKey&& other) noexcept {
    if (this != &other) {
      *Receive() = other.m_key;
      other.m_key = nullptr;
    }
    return *this;
  }
  ~OwnedKey() { Close(); }

  explicit operator bool() const { return m_key != nullptr; }
  HKEY Get() const { return m_key; }

  void Close() {
    if (m_key) RegCloseKey(m_key);
    m_key = nullptr;
  }

  // Closes the key and answers where an opening call is to put the next.
  HKEY* Receive() {
    Close();
    return &m_key;
  }

 private:
  HKEY m_key = nullptr;
};

}  // namespace Platform
