// What the registry nodes and their reader-writer share: the way from a store to its keys.
#pragma once

#include <optional>

#include "config/store/creation.h"
#include "vxplatform/registry/registry.h"
#include "vxtools/config/store/registry_node.h"

inline constexpr size_t kLongestKeyPath = 262;
inline constexpr size_t kLongestNewKeyPath = 254;

// Null for a store outside the registry.
HKEY GetStoreRootKey(eVXMainKeyTag store);

// `key` is open exactly when the answer is kStoreOk.
StoreStatus OpenOrCreateRegistryKey(const RegistryAddress& address, eVXNodeAccessPermissionTag access,
                                    const std::optional<Creation>& creation, Platform::OwnedKey& key);

// The platform's error codes are statuses too.
inline StoreStatus AsStatus(DWORD error) { return static_cast<StoreStatus>(error); }
