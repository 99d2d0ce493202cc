#include "vxtools/config/store/registry_reader_writer.h"

#include "config/store/names.h"
#include "config/store/registry_keys.h"

namespace {

const char* GetStoreRootPath(eVXMainKeyTag store) {
  if (!IsRegistryStore(store)) return nullptr;
  return IsCommonStore(store) ? "SOFTWARE\\DAXMOR\\SORRELMARKCOMMON" : "SOFTWARE\\DAXMOR\\SORRELMARK";
}

// The store with the contents of `store` that lies below the root key of `owner`.
eVXMainKeyTag StoreBeside(eVXMainKeyTag owner, eVXMainKeyTag store) {
  if (!IsRegistryStore(owner) || !IsRegistryStore(store)) return kNoStore;
  if (GetStoreRootKey(owner) == HKEY_CURRENT_USER)
    return IsCommonStore(store) ? kUserCommonStore : kUserProductStore;
  return IsCommonStore(store) ? kCommonStore : kProductStore;
}

StoreStatus BuildRegistryKeyPath(const char* rootPath, const char* branch, int version, const char* flavor,
                                 eVXLevelTag level, std::string& path) {
  if (!rootPath) return kStoreInvalidArgument;
  path = rootPath;
  if (level == kRootLevel) return kStoreOk;

  if (kAddressVersions.Has(version)) path.append("\\").append(VersionText(version));
  if (level == kVersionLevel) return kAddressVersions.Has(version) ? kStoreOk : kStoreBadVersion;

  if (flavor) path.append("\\").append(flavor);
  // An odd status for a missing flavor, but the one that callers know.
  if (level == kFlavorLevel) return flavor ? kStoreOk : kStoreOutOfMemory;

  if (branch) path.append("\\").append(branch);
  return path.size() > kLongestKeyPath ? kStorePathTooLong : kStoreOk;
}

std::optional<RegistryAddress> FullAddress(eVXMainKeyTag store, const char* branch, int version,
                                           const char* flavor) {
  RegistryAddress address{store};
  const StoreStatus status =
      BuildRegistryKeyPath(GetStoreRootPath(store), branch, version, flavor, kFullPathLevel, address.path);
  return status == kStoreOk ? std::optional(std::move(address)) : std::nullopt;
}

// Why no node of this level can stand for the address; kStoreOk when one can.
StoreStatus CheckNodeAddress(const RegistryAddress& address, eVXLevelTag level) {
  if (level == kVersionLevel || level == kFlavorLevel) {
    if (IsCommonStore(address.store)) return kStoreNoNode;
    if (!kNodeVersions.Has(address.version)) return kStoreBadVersion;
    if (level == kFlavorLevel && address.flavor.empty()) return kStoreBadFlavor;
  }
  return address.path.size() > kLongestNewKeyPath ? kStorePathTooLong : kStoreOk;
}

DataNodePtr NodeOfLevel(eVXLevelTag level, Platform::OwnedKey key, RegistryAddress address) {
  switch (level) {
    case kRootLevel: return std::make_unique<CVXBranchNode>(std::move(key), std::move(address));
    case kVersionLevel: return std::make_unique<CVXVersionNode>(std::move(key), std::move(address));
    case kFlavorLevel: return std::make_unique<CVXFlavorNode>(std::move(key), std::move(address));
    default: return std::make_unique<CVXAppParameterNode>(std::move(key), std::move(address));
  }
}

}  // namespace

DataNodePtr CVXRegDataReaderWriter::GetNode(eVXMainKeyTag store, const char* branch,
                                            eVXNodeAccessPermissionTag access, StoreStatus* status,
                                            bool create, int version, const char* flavor, eVXLevelTag level) {
  RegistryAddress address{StoreBeside(m_store, store)};
  if (level == kVersionLevel || level == kFlavorLevel) address.version = version;
  if (level == kFlavorLevel && flavor) address.flavor = flavor;
  *status = address.store == kNoStore
                ? kStoreNoNode
                : BuildRegistryKeyPath(GetStoreRootPath(store), branch, version, flavor, level, address.path);
  if (*status != kStoreOk) return nullptr;

  Platform::OwnedKey key;
  OpenOrCreateRegistryKey(address, access, std::nullopt, key);
  const bool mayCreate = create && access != kNodeRead;
  // Checked before anything is made, so that a refusal leaves no key behind.
  *status = key || mayCreate ? CheckNodeAddress(address, level) : kStoreNoNode;
  if (*status != kStoreOk) return nullptr;
  if (!key && OpenOrCreateRegistryKey(address, access, Creation{}, key) != kStoreOk) {
    *status = kStoreNoNode;
    return nullptr;
  }
  return NodeOfLevel(level, std::move(key), std::move(address));
}

bool CVXRegDataReaderWriter::DeleteNode(eVXMainKeyTag store, const char* branch, bool allowed,
                                        StoreStatus* status, int version, const char* flavor) {
  const auto address = FullAddress(StoreBeside(m_store, store), branch, version, flavor);
  if (!allowed || m_access == kNodeRead) {
    *status = kStoreNotPermitted;
  } else if (!address) {
    *status = kStoreInvalidArgument;
  } else if (MissesItsVersion(branch, version, flavor)) {
    *status = kStoreBadVersion;
  } else {
    *status = AsStatus(RegDeleteKeyA(GetStoreRootKey(m_store), address->path.c_str()));
  }
  return *status == kStoreOk;
}

bool CVXRegDataReaderWriter::NodeExists(eVXMainKeyTag store, const char* branch, StoreStatus* status,
                                        int version, const char* flavor) {
  const auto address = FullAddress(StoreBeside(m_store, store), branch, version, flavor);
  *status = address ? kStoreOk : kStoreInvalidArgument;
  Platform::OwnedKey key;
  return address && OpenOrCreateRegistryKey(*address, kNodeRead, std::nullopt, key) == kStoreOk;
}

std::optional<std::string> ReadRegistryStoreString(eVXMainKeyTag store, const char* name, int version,
                                                   const char* flavor) {
  const auto address = FullAddress(store, nullptr, version, flavor);
  Platform::OwnedKey key;
  if (!address || OpenOrCreateRegistryKey(*address, kNodeRead, std::nullopt, key) != kStoreOk)
    return std::nullopt;

  char bytes[1024] = {};
  DWORD size = sizeof bytes;
  if (RegQueryValueExA(key.Get(), name, nullptr, bytes, &size) != ERROR_SUCCESS) return std::nullopt;
  char* const end = std::ranges::find(bytes, '\0');
  return end == std::end(bytes) ? std::nullopt : std::optional(std::string(bytes, end));
}
