#include "vxtools/config/store/store.h"

HRESULT StoreStatusToResult(StoreStatus status) {
  switch (status) {
    case kStoreOk: return S_OK;
    case kStoreInvalidArgument: return kParamInvalidArgument;
    case kStoreNoNode:
    case kStoreKeyNotFound: return kParamNoNode;
    case kStoreOutOfMemory: return kParamOutOfMemory;
    case kStoreBadVersion: return kParamBadVersion;
    case kStoreBadFlavor: return kParamBadFlavor;
    case kStoreVersionUnreadable: return kParamVersionUnreadable;
    case kStoreReserved: return kParamReserved;
    case kStoreValueNotFound: return kParamValueNotFound;
    case kStoreBadValueName: return kParamBadValueName;
    case kStoreNoText: return kParamNoText;
    case kStoreWrongType: return kParamWrongType;
    case kStoreNotPermitted: return kParamNotPermitted;
    case kStoreBranchNotAllowed: return kParamBranchNotAllowed;
    default: return kParamOtherFailure;
  }
}
