#include "vxtools/config/store/registry_node.h"

#include <cstring>

#include "config/store/names.h"
#include "config/store/registry_keys.h"
#include "vxtools/config/flavor_info.h"

namespace {

constexpr size_t kLongestValueName = 255;

bool IsTooLong(const char* valueName) { return valueName && std::strlen(valueName) > kLongestValueName; }

StoreStatus ValueStatus(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND ? kStoreValueNotFound : AsStatus(error);
}

// Without a path, and so refused when it is opened, for a store outside the registry.
RegistryAddress RootAddress(eVXMainKeyTag store) {
  if (!IsRegistryStore(store)) return {};
  return {store,
          IsCommonStore(store) ? "Software\\Daxmor\\SorrelmarkCommon" : "Software\\Daxmor\\Sorrelmark"};
}

StoreStatus VersionAddress(eVXMainKeyTag store, int version, RegistryAddress& address) {
  if (!IsRegistryStore(store)) return kStoreInvalidArgument;
  if (!kNodeVersions.Has(version)) return kStoreBadVersion;
  address = {store, RootAddress(store).path + '\\' + VersionText(version), version};
  return kStoreOk;
}

template <typename Node>
DataNodePtr MakeNode(RegistryAddress address, eVXNodeAccessPermissionTag access,
                     const std::optional<Creation>& creation, StoreStatus* status) {
  Platform::OwnedKey key;
  *status = OpenOrCreateRegistryKey(address, access, creation, key);
  return key ? std::make_unique<Node>(std::move(key), std::move(address)) : nullptr;
}

DataNodePtr MakeRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                         const std::optional<Creation>& creation, StoreStatus* status) {
  const auto make = IsCommonStore(store) ? MakeNode<CVXAppParameterNode> : MakeNode<CVXBranchNode>;
  return make(RootAddress(store), access, creation, status);
}

DataNodePtr MakeVersionNode(eVXMainKeyTag store, int version, eVXNodeAccessPermissionTag access,
                            const std::optional<Creation>& creation, StoreStatus* status) {
  RegistryAddress address;
  *status = VersionAddress(store, version, address);
  return *status == kStoreOk ? MakeNode<CVXVersionNode>(std::move(address), access, creation, status)
                             : nullptr;
}

DataNodePtr MakeFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                           eVXNodeAccessPermissionTag access, const std::optional<Creation>& creation,
                           StoreStatus* status) {
  RegistryAddress address;
  *status = VersionAddress(store, version, address);
  if (*status != kStoreOk) return nullptr;
  if (IsNullOrEmpty(flavor) || (creation && !CFlavorInfo::IsKnownFlavor(flavor))) {
    *status = kStoreBadFlavor;
    return nullptr;
  }
  address.flavor = flavor;
  address.path += '\\' + address.flavor;
  return MakeNode<CVXFlavorNode>(std::move(address), access, creation, status);
}

}  // namespace

// ---- Values

CVXAppParameterNode::CVXAppParameterNode(Platform::OwnedKey key, RegistryAddress address)
    : m_key(std::move(key)), m_address(std::move(address)) {}

StoreStatus CVXAppParameterNode::ReadValue(const char* name, DWORD wantedType) {
  if (!m_key) return kStoreNoNode;
  constexpr DWORD kUsualSize = 1024;
  // `name` may be the text that was read last.
  std::string bytes;
  DWORD type = 0, size = kUsualSize, error;
  do {
    bytes.resize(size);
    error = RegQueryValueExA(m_key.Get(), name, &type, bytes.data(), &size);
  } while (error == ERROR_MORE_DATA);
  if (error) return ValueStatus(error);
  bytes.resize(size);
  m_lastRead = std::move(bytes);
  return type == wantedType ? kStoreOk : kStoreWrongType;
}

StoreStatus CVXAppParameterNode::GetIntValue(const char* name, int* value) {
  if (IsNullOrEmpty(name)) return Record(m_key ? kStoreBadValueName : kStoreNoNode);
  *value = 0;
  if (Record(ReadValue(name, REG_DWORD)) == kStoreOk)
    m_lastRead.copy(reinterpret_cast<char*>(value), sizeof *value);
  return m_status;
}

StoreStatus CVXAppParameterNode::GetStringValue(const char* name, const char** text) {
  *text = Record(ReadValue(name, REG_SZ)) == kStoreOk ? m_lastRead.c_str() : nullptr;
  return m_status;
}

StoreStatus CVXAppParameterNode::GetAnyValue(const char* name, const char** text, int* number,
                                             bool* isNumber) {
  *isNumber = GetStringValue(name, text) == kStoreWrongType;
  return *isNumber ? GetIntValue(name, number) : m_status;
}

StoreStatus CVXAppParameterNode::SetIntValue(const char* name, int value) {
  if (!m_key) return Record(kStoreNoNode);
  if (IsTooLong(name)) return kStoreBadValueName;
  if (IsNullOrEmpty(name)) return Record(kStoreBadValueName);
  return Record(AsStatus(RegSetValueExA(m_key.Get(), name, REG_DWORD, &value, sizeof value)));
}

StoreStatus CVXAppParameterNode::SetStringValue(const char* name, const char* text) {
  if (!m_key) return Record(kStoreNoNode);
  if (IsTooLong(name)) return kStoreBadValueName;
  if (!text) return Record(kStoreNoText);
  const auto size = static_cast<DWORD>(std::strlen(text) + 1);
  return Record(AsStatus(RegSetValueExA(m_key.Get(), name, REG_SZ, text, size)));
}

bool CVXAppParameterNode::ValueExists(const char* name) {
  if (!m_key) {
    Record(kStoreNoNode);
  } else if (IsNullOrEmpty(name)) {
    Record(kStoreOk);
  } else {
    Record(ValueStatus(RegQueryValueExA(m_key.Get(), name, nullptr, nullptr, nullptr)));
  }
  return m_status == kStoreOk;
}

StoreStatus CVXAppParameterNode::DeleteValue(const char* name) {
  if (IsNullOrEmpty(name)) return Record(kStoreBadValueName);
  return Record(m_key ? ValueStatus(RegDeleteValueA(m_key.Get(), name)) : kStoreNoNode);
}

StoreStatus CVXAppParameterNode::CopyValuesFrom(IVXDataNode* source) {
  auto* from = dynamic_cast<CVXAppParameterNode*>(source);
  if (!from) return Record(kStoreNoNode);
  NameList names;
  if (Record(from->GetValueNames(&names)) != kStoreOk) return m_status;
  for (const std::string& name : names) {
    const char* text = nullptr;
    int number = 0;
    bool isNumber = false;
    if (Record(from->GetAnyValue(name.c_str(), &text, &number, &isNumber)) != kStoreOk) break;
    if (Record(isNumber ? SetIntValue(name.c_str(), number) : SetStringValue(name.c_str(), text)) != kStoreOk)
      break;
  }
  return m_status;
}

// ---- Names

StoreStatus CVXAppParameterNode::ListNames(decltype(RegEnumKeyExA) nameAt, size_t longestName,
                                           NameList* names) {
  *names = {};
  if (!m_key) return kStoreNoNode;
  std::vector<std::string> found;
  for (std::string name(longestName + 1, '\0');;) {
    auto size = static_cast<DWORD>(name.size());
    const DWORD error = nameAt(m_key.Get(), static_cast<DWORD>(found.size()), name.data(), &size);
    if (error == ERROR_NO_MORE_ITEMS) break;
    if (error) return AsStatus(error);
    found.push_back(name.substr(0, size));
  }
  if (std::ranges::all_of(found, &std::string::empty)) return kStoreOk;
  m_names = std::move(found);
  *names = m_names;
  return kStoreOk;
}

StoreStatus CVXAppParameterNode::GetValueNames(NameList* names) {
  return Record(ListNames(RegEnumValueA, kMaxRegistryValueName, names));
}

StoreStatus CVXAppParameterNode::GetChildNames(NameList* names) {
  return Record(ListNames(RegEnumKeyExA, kMaxRegistryKeyName, names));
}

// ---- The node itself

StoreStatus CVXAppParameterNode::DeleteNode() {
  if (!m_key) return Record(kStoreNoNode);
  char firstChild[kMaxRegistryKeyName + 1];
  DWORD size = sizeof firstChild;
  const DWORD error = RegEnumKeyExA(m_key.Get(), 0, firstChild, &size);
  if (error != ERROR_NO_MORE_ITEMS) return Record(error ? AsStatus(error) : kStoreHasChildren);
  return MoveTo({}, {}, AsStatus(RegDeleteKeyA(GetStoreRootKey(m_address.store), GetPath())));
}

StoreStatus CVXAppParameterNode::MoveTo(Platform::OwnedKey key, RegistryAddress address, StoreStatus status) {
  if (status == kStoreOk) {
    m_key = std::move(key);
    m_address = std::move(address);
  }
  return Record(status);
}

StoreStatus CVXAppParameterNode::OpenRoot(eVXMainKeyTag store, eVXNodeAccessPermissionTag access) {
  Platform::OwnedKey key;
  const StoreStatus status = OpenOrCreateRegistryKey(RootAddress(store), access, std::nullopt, key);
  return MoveTo(std::move(key), RootAddress(store), status);
}

StoreStatus CVXAppParameterNode::CreateRoot(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                            int* created, const char* keyClass) {
  Platform::OwnedKey key;
  const StoreStatus status =
      OpenOrCreateRegistryKey(RootAddress(store), access, Creation{created, keyClass}, key);
  return MoveTo(std::move(key), RootAddress(store), status);
}

// ---- Children

StoreStatus CVXAppParameterNode::CheckChildName(const char* name) const {
  if (IsNullOrEmpty(name)) return kStoreInvalidArgument;
  return m_key ? kStoreOk : kStoreNoNode;
}

RegistryAddress CVXAppParameterNode::ChildAddress(const char* name) const {
  RegistryAddress child = m_address;
  child.path.append("\\").append(name);
  return child;
}

DataNodePtr CVXAppParameterNode::OpenChild(const char* name, eVXNodeAccessPermissionTag access,
                                           StoreStatus* status) {
  DataNodePtr child;
  if (Record(CheckChildName(name)) == kStoreOk) {
    child = MakeNode<CVXAppParameterNode>(ChildAddress(name), access, std::nullopt, &m_status);
  }
  *status = m_status;
  return child;
}

DataNodePtr CVXAppParameterNode::CreateChild(const char* name, eVXNodeAccessPermissionTag access,
                                             StoreStatus* status, int* created, const char* keyClass) {
  DataNodePtr child;
  if (Record(CheckChildName(name)) == kStoreOk) {
    if (RegistryAddress address = ChildAddress(name); address.path.size() > kLongestNewKeyPath) {
      Record(kStorePathTooLong);
    } else {
      child =
          MakeNode<CVXAppParameterNode>(std::move(address), access, Creation{created, keyClass}, &m_status);
    }
  }
  *status = m_status;
  return child;
}

StoreStatus CVXBranchNode::OpenSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                       DataNodePtr* child) {
  *child = Record(CheckChildName(name)) == kStoreOk
               ? OpenRegistryVersionNode(GetAddress().store, LeadingInteger(name), access, &m_status)
               : nullptr;
  return m_status;
}

StoreStatus CVXBranchNode::CreateSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                         DataNodePtr* child, int* created, const char* keyClass) {
  *child = Record(CheckChildName(name)) == kStoreOk
               ? CreateRegistryVersionNode(GetAddress().store, LeadingInteger(name), access, created,
                                           keyClass, &m_status)
               : nullptr;
  return m_status;
}

StoreStatus CVXVersionNode::OpenSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                        DataNodePtr* child) {
  const RegistryAddress& own = GetAddress();
  if (own.version < kFirstFlavoredVersion) return OpenChild(name, access, child);
  *child = OpenRegistryFlavorNode(own.store, own.version, name, access, &m_status);
  return m_status;
}

StoreStatus CVXVersionNode::CreateSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                          DataNodePtr* child, int* created, const char* keyClass) {
  const RegistryAddress& own = GetAddress();
  if (own.version < kFirstFlavoredVersion) return CreateChild(name, access, child, created, keyClass);
  *child = CreateRegistryFlavorNode(own.store, own.version, name, access, created, keyClass, &m_status);
  return m_status;
}

// ---- Makers

DataNodePtr OpenRegistryRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                 StoreStatus* status) {
  return MakeRootNode(store, access, std::nullopt, status);
}

DataNodePtr OpenRegistryVersionNode(eVXMainKeyTag store, int version, eVXNodeAccessPermissionTag access,
                                    StoreStatus* status) {
  return MakeVersionNode(store, version, access, std::nullopt, status);
}

DataNodePtr OpenRegistryFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                   eVXNodeAccessPermissionTag access, StoreStatus* status) {
  return MakeFlavorNode(store, version, flavor, access, std::nullopt, status);
}

DataNodePtr CreateRegistryRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, int* created,
                                   const char* keyClass, StoreStatus* status) {
  return MakeRootNode(store, access, Creation{created, keyClass}, status);
}

DataNodePtr CreateRegistryVersionNode(eVXMainKeyTag store, int version, eVXNodeAccessPermissionTag access,
                                      int* created, const char* keyClass, StoreStatus* status) {
  return MakeVersionNode(store, version, access, Creation{created, keyClass}, status);
}

DataNodePtr CreateRegistryFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                     eVXNodeAccessPermissionTag access, int* created, const char* keyClass,
                                     StoreStatus* status) {
  return MakeFlavorNode(store, version, flavor, access, Creation{created, keyClass}, status);
}
