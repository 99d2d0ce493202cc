#include "config/store/registry_keys.h"

namespace {

REGSAM GetRegistryAccessMask(eVXNodeAccessPermissionTag access) {
  switch (access) {
    case kNodeAllAccess: return KEY_ALL_ACCESS;
    case kNodeReadWrite: return KEY_READ | KEY_WRITE;
    default: return KEY_READ;
  }
}

}  // namespace

HKEY GetStoreRootKey(eVXMainKeyTag store) {
  if (!IsRegistryStore(store)) return nullptr;
  return store == kProductStore || store == kCommonStore ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

StoreStatus OpenOrCreateRegistryKey(const RegistryAddress& address, eVXNodeAccessPermissionTag access,
                                    const std::optional<Creation>& creation, Platform::OwnedKey& key) {
  key.Close();
  if (address.path.empty()) return kStoreInvalidArgument;
  if (address.path.size() > kLongestKeyPath) return kStorePathTooLong;
  const HKEY root = GetStoreRootKey(address.store);
  if (!root) return kStoreNoNode;

  const char* path = address.path.c_str();
  const REGSAM mask = GetRegistryAccessMask(access);
  if (!creation) {
    const DWORD error = RegOpenKeyExA(root, path, mask, key.Receive());
    return error == ERROR_KEY_DELETED ? kStoreNoNode : AsStatus(error);
  }
  DWORD disposition = 0;
  const DWORD error = RegCreateKeyExA(root, path, creation->keyClass, mask, key.Receive(), &disposition);
  creation->Report(disposition == REG_CREATED_NEW_KEY);
  return AsStatus(error);
}
