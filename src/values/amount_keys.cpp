#include "vxtools/values/amount_keys.h"

#include <cstddef>

#include "vxtools/core/bits.h"

void BalFlipPtr(BalType* amount) {
  constexpr size_t kValueOffset = sizeof(BalType) - sizeof(VXDecimal64);
  SwapBytes(reinterpret_cast<char*>(amount) + kValueOffset, sizeof(VXDecimal64));
}

void BalFlipPtrLegacy6Bytes(BalTypeLegacy_6Bytes* amount) {
  auto* bytes = reinterpret_cast<char*>(amount);
  SwapBytes(bytes + offsetof(BalTypeLegacy_6Bytes, low), sizeof amount->low);
  SwapBytes(bytes + offsetof(BalTypeLegacy_6Bytes, high), sizeof amount->high);
}

int BalComparePtr(const BalType* a, const BalType* b) { return BalPickyCompare(*a, *b, true); }

int BalComparePtrLegacy6Bytes(const BalTypeLegacy_6Bytes* a, const BalTypeLegacy_6Bytes* b) {
  return BalPickyCompareLegacy6Bytes(*a, *b, true);
}
