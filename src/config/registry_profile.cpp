#include "vxtools/config/registry_profile.h"

#include <cstring>

#include "vxbasekit/ops.h"

using Platform::OwnedKey;
using Util::SourceContext;

namespace {

constexpr REGSAM kReadAndWrite = KEY_READ | KEY_WRITE;

// A constructor's check, which says more than the failed expression.
bool Require(bool condition, const char* expression, const char* report,
             const SourceContext& where = SourceContext::Here()) {
  if (Util::Ops::Verify(condition, expression, where)) return true;
  Util::Ops::MessageFunctor(Util::kLevelFailedCheck, Util::kEventError, where)("%s", report);
  return false;
}

bool RequireRoot(HKEY root, const SourceContext& where = SourceContext::Here()) {
  return Require(root == HKEY_CLASSES_ROOT || root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE ||
                     root == HKEY_USERS,
                 "reservedKey==HKEY_CLASSES_ROOT || reservedKey==HKEY_CURRENT_USER || "
                 "reservedKey==HKEY_LOCAL_MACHINE || "
                 "reservedKey==HKEY_USERS",
                 "Unknown Registry key", where);
}

bool RequireNames(const char* section, const char* entry,
                  const SourceContext& where = SourceContext::Here()) {
  return Require(section, "szSection != NULL", "Unknown Registry section", where) &&
         Require(entry, "szEntry != NULL", "Unknown Registry entry", where);
}

bool VerifySection(const char* section, const SourceContext& where = SourceContext::Here()) {
  return Util::Ops::Verify(section, "lpszSection != NULL", where);
}

bool VerifyNames(const char* section, const char* entry, const SourceContext& where = SourceContext::Here()) {
  return VerifySection(section, where) && Util::Ops::Verify(entry, "lpszEntry != NULL", where);
}

std::string KeyOfEntry(const char* section, const char* entry) {
  return *entry ? std::string(section) + '\\' + entry : section;
}

}  // namespace

CVXRegistryKey::CVXRegistryKey(HKEY root) {
  if (RequireRoot(root)) Init(root, nullptr, nullptr, nullptr);
}

CVXRegistryKey::CVXRegistryKey(HKEY root, const char* section, const char* entry) {
  if (RequireRoot(root) && RequireNames(section, entry)) Init(root, nullptr, section, entry);
}

CVXRegistryKey::CVXRegistryKey(HKEY root, const char* keyPath) {
  if (RequireRoot(root) && Require(keyPath, "szRegistryKey != NULL", "Unknown Registry key")) {
    Init(root, keyPath, nullptr, nullptr);
  }
}

void CVXRegistryKey::Init(HKEY root, const char* keyPath, const char* section, const char* entry) {
  if (root) m_root = root;
  m_keyPath = keyPath ? keyPath : kDefaultProfileKeyPath;
  m_section = section ? section : "";
  m_entry = entry ? entry : "";
}

OwnedKey CVXRegistryKey::OpenBelow(HKEY parent, const char* path, WRITE_CONTEXT mode) {
  OwnedKey key;
  switch (mode) {
    case kReadSection: RegOpenKeyExA(parent, path, KEY_READ, key.Receive()); break;
    case kWriteSection: RegOpenKeyExA(parent, path, kReadAndWrite, key.Receive()); break;
    case kCreateSection: RegCreateKeyExA(parent, path, nullptr, kReadAndWrite, key.Receive(), nullptr); break;
  }
  return key;
}

OwnedKey CVXRegistryKey::OpenSectionKey(const char* section, WRITE_CONTEXT mode) {
  if (!VerifySection(section)) return {};
  const OwnedKey parent = OpenBelow(m_root, m_keyPath.c_str(), mode);
  OwnedKey key = parent ? OpenBelow(parent.Get(), section, mode) : OwnedKey();
  if (key) m_section = section;
  return key;
}

uint32_t CVXRegistryKey::GetProfileIntA(const char* section, const char* entry, int defaultValue) {
  if (!VerifyNames(section, entry)) return 0;
  const OwnedKey key = OpenSectionKey(section, kReadSection);
  DWORD value = 0, type = 0, size = sizeof value;
  const DWORD error = RegQueryValueExA(key.Get(), entry, &type, &value, &size);
  // A value that is too large is still there, and has the wrong type or size.
  if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA) return static_cast<uint32_t>(defaultValue);
  const bool isSound = VX_VERIFY_AS(type == REG_DWORD, "dwType == REG_DWORD") &&
                       VX_VERIFY_AS(size == sizeof value, "dwCount == Sizeof(dwValue)");
  return isSound ? value : 0;
}

uint32_t CVXRegistryKey::GetProfileStringA(const char* section, const char* entry, const char* defaultText,
                                           char* buffer, uint32_t size) {
  if (!VerifyNames(section, entry)) return 0;
  const OwnedKey key = OpenSectionKey(section, kReadSection);
  DWORD type = 0, stored = 0;
  if (RegQueryValueExA(key.Get(), entry, &type, nullptr, &stored) == ERROR_SUCCESS) {
    if (!VX_VERIFY_AS(type == REG_SZ, "dwType == REG_SZ")) return 0;
    std::string text(stored, '\0');
    if (RegQueryValueExA(key.Get(), entry, &type, text.data(), &stored) == ERROR_SUCCESS) {
      if (!VX_VERIFY_AS(type == REG_SZ, "dwType == REG_SZ")) return 0;
      text.resize(stored);
      if (!text.ends_with('\0')) text += '\0';  // Another program may have stored it without.
      if (text.size() <= size) return static_cast<uint32_t>(text.copy(buffer, size));
    }
  }
  // The default may be what the buffer holds already.
  Util::CopyText(buffer, size, Util::TString(defaultText));
  return size;
}

BOOL CVXRegistryKey::WriteProfileInt(const char* section, const char* entry, int value) {
  if (!VerifyNames(section, entry)) return FALSE;
  const OwnedKey key = OpenSectionKey(section, kCreateSection);
  return key && RegSetValueExA(key.Get(), entry, REG_DWORD, &value, sizeof value) == ERROR_SUCCESS;
}

BOOL CVXRegistryKey::WriteProfileStringA(const char* section, const char* entry, const char* text) {
  if (!VerifySection(section)) return FALSE;
  if (!entry) {
    const OwnedKey parent = OpenBelow(m_root, m_keyPath.c_str(), kWriteSection);
    return parent && RegDeleteKeyA(parent.Get(), section) == ERROR_SUCCESS;
  }
  const OwnedKey key = OpenSectionKey(section, text ? kCreateSection : kWriteSection);
  if (!key) return FALSE;
  if (!text) return RegDeleteValueA(key.Get(), entry) == ERROR_SUCCESS;
  return RegSetValueExA(key.Get(), entry, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1)) ==
         ERROR_SUCCESS;
}

uint32_t CVXRegistryKey::GetProfileIntA(int defaultValue) {
  return GetProfileIntA(m_section.c_str(), m_entry.c_str(), defaultValue);
}

uint32_t CVXRegistryKey::GetProfileStringA(const char* defaultText, char* buffer, uint32_t size) {
  return GetProfileStringA(m_section.c_str(), m_entry.c_str(), defaultText, buffer, size);
}

BOOL CVXRegistryKey::WriteProfileInt(int value) {
  return WriteProfileInt(m_section.c_str(), m_entry.c_str(), value);
}

BOOL CVXRegistryKey::WriteProfileStringA(const char* text) {
  return WriteProfileStringA(m_section.c_str(), m_entry.c_str(), text);
}

// ---- The old layout

CVX16BitRegistryKey::CVX16BitRegistryKey() : CVXRegistryKey(HKEY_CLASSES_ROOT) {}

CVX16BitRegistryKey::CVX16BitRegistryKey(const char* keyPath)
    : CVXRegistryKey(HKEY_CLASSES_ROOT, keyPath ? keyPath : kDefaultProfileKeyPath) {}

CVX16BitRegistryKey::CVX16BitRegistryKey(const char* section, const char* entry)
    : CVXRegistryKey(HKEY_CLASSES_ROOT, section, entry) {
  if (section && entry) Init(nullptr, nullptr, KeyOfEntry(section, entry).c_str(), nullptr);
}

uint32_t CVX16BitRegistryKey::GetProfileIntA(const char* section, const char* entry, int defaultValue) {
  if (!VerifyNames(section, entry)) return 0;
  return CVXRegistryKey::GetProfileIntA(KeyOfEntry(section, entry).c_str(), "", defaultValue);
}

uint32_t CVX16BitRegistryKey::GetProfileStringA(const char* section, const char* entry,
                                                const char* defaultText, char* buffer, uint32_t size) {
  if (!VerifyNames(section, entry)) return 0;
  return CVXRegistryKey::GetProfileStringA(KeyOfEntry(section, entry).c_str(), "", defaultText, buffer, size);
}

BOOL CVX16BitRegistryKey::WriteProfileInt(const char* section, const char* entry, int value) {
  return VerifyNames(section, entry) &&
         CVXRegistryKey::WriteProfileInt(KeyOfEntry(section, entry).c_str(), "", value);
}

BOOL CVX16BitRegistryKey::WriteProfileStringA(const char* section, const char* entry, const char* text) {
  return VerifyNames(section, entry) &&
         CVXRegistryKey::WriteProfileStringA(KeyOfEntry(section, entry).c_str(), "", text);
}
