#include "vxtools/values/check_amount.h"

bool CheckAmount(BalType amount, int16_t mode, BalType reference) {
  const std::weak_ordering bySize = BalAbs(amount) <=> BalAbs(reference);
  const std::weak_ordering order = reference.IsZero() ? amount <=> reference : bySize;
  switch (mode) {
    case kAmountEqual: return order == 0;
    case kAmountAtMost:
    case kAmountUpTo: return order <= 0;
    case kAmountAtLeast: return order >= 0;
    default: return true;
  }
}
