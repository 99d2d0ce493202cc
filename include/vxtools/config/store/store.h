// The parameter store keeps named integers and texts in nodes. A node is addressed by a store, a product
// version, a flavor (edition) of that version and a branch below it. Four stores lie in the registry, four in
// two XML files. This header has the words that they share; most callers want only config/app_parameters.h.
//
// Everything here belongs to the user-interface thread, and logs nothing.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// A product store has versions and flavors; a common store holds what does not depend on the edition.
enum eVXMainKeyTag : int {
  kProductStore = 0,
  kCommonStore = 2,
  kUserProductStore = 3,
  kUserCommonStore = 4,
  kXmlProductStore = 5,
  kXmlCommonStore = 6,
  kXmlUserProductStore = 7,
  kXmlUserCommonStore = 8,
  kNoStore = 9,
};

// How much of an address counts. Only the reader-writers know the last two, which mean the same.
enum eVXLevelTag : int {
  kRootLevel = 0,
  kVersionLevel = 1,
  kFlavorLevel = 2,
  kBranchLevel = 3,
  kFullPathLevel = 4,
};

enum eVXNodeAccessPermissionTag : int { kNodeRead = 0, kNodeAllAccess = 1, kNodeReadWrite = 2 };

// Failures have either sign, so a status is compared with kStoreOk and nothing else. Any other positive value
// is an error code of the platform.
enum StoreStatus : int32_t {
  kStoreOk = 0,
  kStoreInvalidArgument = -1,
  kStoreNoNode = -2,  // Also the wrong kind of store, and a value that an XML store does not have.
  kStoreOutOfMemory = -3,
  kStoreBadVersion = -4,
  kStoreBadFlavor = -5,
  kStoreWrongType = -6,
  kStoreNoText = -7,
  kStoreVersionUnreadable = -8,
  kStoreReserved = -9,
  kStorePathTooLong = -11,
  kStoreHasChildren = -12,
  kStoreBadValueName = 1,
  kStoreKeyNotFound = 2,  // Also an XML element that cannot be made.
  kStoreValueNotFound = 3,
  kStoreNotPermitted = 5,  // Also an XML file that cannot be locked or saved.
  kStoreBranchNotAllowed = 7,
};

// S_OK, or one of 0x80042710 to 0x8004271D.
VXTOOLS_API HRESULT StoreStatusToResult(StoreStatus status);

enum StoreKind : int { kRegistryKind = 0, kXmlKind = 1, kEitherKind = 2, kInvalidKind = 3 };

constexpr StoreKind GetStoreKind(eVXMainKeyTag store) {
  if (store == kProductStore || (store >= kCommonStore && store <= kUserCommonStore)) return kRegistryKind;
  return store >= kXmlProductStore && store <= kXmlUserCommonStore ? kXmlKind : kInvalidKind;
}

constexpr bool IsRegistryStore(eVXMainKeyTag store) { return GetStoreKind(store) == kRegistryKind; }

constexpr bool IsCommonStore(eVXMainKeyTag store) {
  return store == kCommonStore || store == kUserCommonStore || store == kXmlCommonStore ||
         store == kXmlUserCommonStore;
}

struct VersionRange {
  int first, last;
  constexpr bool Has(int version) const { return version >= first && version <= last; }
};

// The versions that a node may stand for, and those that a reader-writer puts into an address.
inline constexpr VersionRange kNodeVersions = {6, 30};
inline constexpr VersionRange kAddressVersions = {7, 29};
// The first version with flavors, and the first with nodes in the XML stores.
inline constexpr int kFirstFlavoredVersion = 12;
inline constexpr int kFirstXmlVersion = 17;
