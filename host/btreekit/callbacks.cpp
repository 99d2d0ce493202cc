/*
 * Keeps the comparison and flip functions that are registered for B-tree keys, and the network
 * locking callback, in globals of this file. A setter overwrites what was there and a getter
 * returns a copy, so a caller that keeps one does not see later changes. Nothing here locks, so
 * registration should come before other threads ask.
 */
#include "vxtools/records/imports/btreekit.h"

namespace {

constinit CBTreeKitManager::AmountKeyCallBacks<BalTypeLegacy_6Bytes> legacyAmountKeys;
constinit CBTreeKitManager::AmountKeyCallBacks<BalType> amountKeys;
// Null until a callback is set, which a getter passes on. Being constinit, these are ready before
// any constructor of a static object runs.
constinit CBTreeKitManager::TextCompare noCaseKeys = nullptr;
constinit CBTreeKitManager::NetworkLockingCallback networkLocking = nullptr;

}  // namespace

void CBTreeKitManager::SetLegacyAmountKeyCallBack(int (*compare)(const BalTypeLegacy_6Bytes*,
                                                                 const BalTypeLegacy_6Bytes*),
                                                  void (*flip)(BalTypeLegacy_6Bytes*)) {
  legacyAmountKeys = {compare, flip};
}

void CBTreeKitManager::SetAmountKeyCallBack(int (*compare)(const BalType*, const BalType*),
                                            void (*flip)(BalType*)) {
  amountKeys = {compare, flip};
}

void CBTreeKitManager::SetNoCaseKeyCallBack(TextCompare compare) { noCaseKeys = compare; }
void CBTreeKitManager::SetNetworkLockingCallback(NetworkLockingCallback callback) {
  networkLocking = callback;
}

auto CBTreeKitManager::GetLegacyAmountKeyCallBack() -> AmountKeyCallBacks<BalTypeLegacy_6Bytes> {
  return legacyAmountKeys;
}

auto CBTreeKitManager::GetAmountKeyCallBack() -> AmountKeyCallBacks<BalType> { return amountKeys; }
auto CBTreeKitManager::GetNoCaseKeyCallBack() -> TextCompare { return noCaseKeys; }
auto CBTreeKitManager::GetNetworkLockingCallback() -> NetworkLockingCallback { return networkLocking; }
