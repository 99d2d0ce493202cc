#include "vxtools/config/store/store.h"

HRESULT StoreStatusToResult(StoreStatus status) {
  switch (status) {
    case kStoreOk: return S_OK;
    case kStoreInvalidArgument: return MakeResult(0x80042710);
    case kStoreNoNode:
    case kStoreKeyNotFound: return MakeResult(0x80042711);
    case kStoreOutOfMemory: return MakeResult(0x80042712);
    case kStoreBadVersion: return MakeResult(0x80042713);
    case kStoreBadFlavor: return MakeResult(0x80042714);
    case kStoreVersionUnreadable: return MakeResult(0x80042715);
    case kStoreReserved: return MakeResult(0x80042716);
    case kStoreValueNotFound: return MakeResult(0x80042717);
    case kStoreBadValueName: return MakeResult(0x80042718);
    case kStoreNoText: return MakeResult(0x80042719);
    case kStoreWrongType: return MakeResult(0x8004271A);
    case kStoreNotPermitted: return MakeResult(0x8004271B);
    case kStoreBranchNotAllowed: return MakeResult(0x8004271C);
    default: return MakeResult(0x8004271D);
  }
}
