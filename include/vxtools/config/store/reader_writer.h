// Reaches, makes and deletes nodes of the parameter store by their whole address.
#pragma once

#include <memory>

#include "vxtools/config/store/data_node.h"
#include "vxtools/export.h"

// `branch` and `flavor` may be null. A version outside kAddressVersions is left out of a branch's address:
// version 0 is how the common stores are reached.
class VXTOOLS_API IVXDataReaderWriter {
 public:
  virtual ~IVXDataReaderWriter() = default;

  // The node's class goes by `level`. CreateNode makes whatever is missing on the way to it.
  DataNodePtr OpenNode(eVXMainKeyTag store, const char* branch, eVXNodeAccessPermissionTag access,
                       StoreStatus* status, int version, const char* flavor, eVXLevelTag level) {
    return GetNode(store, branch, access, status, /*create=*/false, version, flavor, level);
  }
  DataNodePtr CreateNode(eVXMainKeyTag store, const char* branch, eVXNodeAccessPermissionTag access,
                         StoreStatus* status, int version, const char* flavor, eVXLevelTag level) {
    return GetNode(store, branch, access, status, /*create=*/true, version, flavor, level);
  }

  // kStoreNotPermitted unless `allowed`, and for a reader-writer that was made to read. With neither flavor
  // nor branch, only version 0 means the store's root: any other that is out of range is kStoreBadVersion.
  virtual bool DeleteNode(eVXMainKeyTag store, const char* branch, bool allowed, StoreStatus* status,
                          int version, const char* flavor) = 0;

  // A node that is merely missing leaves the status kStoreOk.
  virtual bool NodeExists(eVXMainKeyTag store, const char* branch, StoreStatus* status, int version,
                          const char* flavor) = 0;

  virtual bool IsValid() const = 0;
  virtual bool IsRegistry() const = 0;

 protected:
  virtual DataNodePtr GetNode(eVXMainKeyTag store, const char* branch, eVXNodeAccessPermissionTag access,
                              StoreStatus* status, bool create, int version, const char* flavor,
                              eVXLevelTag level) = 0;

  // Whether the address comes down to the store's root only because its version would be left out.
  static bool MissesItsVersion(const char* branch, int version, const char* flavor) {
    return !branch && !flavor && version != 0 && !kAddressVersions.Has(version);
  }
};

// Null for kNoStore (kStoreInvalidArgument), and for a store that is invalid or not of the wanted kind
// (kStoreNoNode).
VXTOOLS_API std::unique_ptr<IVXDataReaderWriter> CreateDataReaderWriter(eVXMainKeyTag store,
                                                                        eVXNodeAccessPermissionTag access,
                                                                        StoreKind wantedKind,
                                                                        StoreStatus* status);
