// The parameter store keeps named integers and texts in nodes. A node is addressed by a store, a product
// version, a flavor (edition) of that version and a branch below it. Four stores lie in the registry, four in
// two XML files. This header has the words that they share, and the results that CAppParameters answers;
// most callers want only config/app_parameters.h.
//
// Everything here belongs to the user-interface thread, and logs nothing.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// A product store has versions and flavors. A common store holds what does not depend on the edition, and has
// no version or flavor level of its own; CAppParameters reaches it, like every other store, only once it has
// settled the version and flavor that it runs as.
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

// What a call of CAppParameters answers: S_OK, or the result of its status. Each line says which statuses
// give the result, and what it means. While CAppParameters::GetStatus is not kStoreOk, every call answers
// the result of that status at once, and touches no store.

// kStoreInvalidArgument: an empty name, kNoStore, a level beyond kFlavorLevel. At the start: the executable
// states no product version (VX_PRODUCT_VERSION of vxplatform/files/version_info.h).
inline constexpr HRESULT kParamInvalidArgument = MakeResult(0x80042710);
// kStoreNoNode, kStoreKeyNotFound: nothing at that address, or a store of the wrong kind. At the start: a
// product version before kFirstFlavoredVersion.
inline constexpr HRESULT kParamNoNode = MakeResult(0x80042711);
// kStoreOutOfMemory; also a flavor-level address without a flavor.
inline constexpr HRESULT kParamOutOfMemory = MakeResult(0x80042712);
// kStoreBadVersion: a version outside kNodeVersions.
inline constexpr HRESULT kParamBadVersion = MakeResult(0x80042713);
// kStoreBadFlavor: an empty flavor, or a new registry flavor node for one that the catalogue does not know.
// At the start: no edition is installed for this executable (docs/applications.md, "Settings").
inline constexpr HRESULT kParamBadFlavor = MakeResult(0x80042714);
// kStoreVersionUnreadable: at the start, the executable's version information cannot be read.
inline constexpr HRESULT kParamVersionUnreadable = MakeResult(0x80042715);
// kStoreReserved, which nothing answers.
inline constexpr HRESULT kParamReserved = MakeResult(0x80042716);
// kStoreValueNotFound: the node is there, and has no value of that name.
inline constexpr HRESULT kParamValueNotFound = MakeResult(0x80042717);
// kStoreBadValueName: an empty value name where one is needed, or a registry one of over 255 characters;
// also a new value at the root of an XML store, which keeps values only in a branch or a flavor.
inline constexpr HRESULT kParamBadValueName = MakeResult(0x80042718);
// kStoreNoText: no text was given to write.
inline constexpr HRESULT kParamNoText = MakeResult(0x80042719);
// kStoreWrongType: the value is there, as a text where an integer was asked for or the other way round.
inline constexpr HRESULT kParamWrongType = MakeResult(0x8004271A);
// kStoreNotPermitted: a change that the access does not allow, or that the system or the XML file refused.
inline constexpr HRESULT kParamNotPermitted = MakeResult(0x8004271B);
// kStoreBranchNotAllowed: a branch below a version or root node of a product store.
inline constexpr HRESULT kParamBranchNotAllowed = MakeResult(0x8004271C);
// Every other status: kStorePathTooLong, kStoreHasChildren, an error code of the platform.
inline constexpr HRESULT kParamOtherFailure = MakeResult(0x8004271D);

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
