/*
 * Packs link types into a 32-bit mask, with bit n for type n, and tests types against such a mask.
 */
#include "vxtools/lists/criteria/link_types.h"

#include <cstdarg>
#include <limits>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"

namespace {

constexpr uint32_t kAllBits = std::numeric_limits<uint32_t>::max();

// The value in the report, which tells the two callers apart.
enum Occasion : int32_t { kMakingMask = 0, kTestingMask = 1 };

// 0 for a type that has none.
uint32_t BitOf(int32_t type, Occasion occasion, const Util::SourceContext& where = VX_HERE) {
  // Type 5 gives 0x20. Shifting by 32 or more, or by a negative number, would be undefined.
  if (type >= 0 && type < std::numeric_limits<uint32_t>::digits) return 1u << type;
  ErrorHandler(kModuleCriteria, where, kLinkTypeOutOfRange, occasion, kAbortOperation, kShowError);
  return 0;
}

}  // namespace

uint32_t SetLinkTypeCritBits(int32_t mode, ...) {
  uint32_t listed = 0;
  va_list types;
  va_start(types, mode);
  while (const int32_t type = va_arg(types, int32_t)) listed |= BitOf(type, kMakingMask);
  va_end(types);
  // The zero that ends the arguments is required. Types 1 and 3 give 0xA, or 0xFFFFFFF5 in any
  // other mode.
  return mode == kOnlyListedLinkTypes ? listed : ~listed;
}

bool LinkTypeInCritBits(LinkTypeType type, uint32_t mask) {
  // A mask of no bits or of all bits restricts nothing, and a type out of range then passes
  // unreported.
  return mask == 0 || mask == kAllBits || (mask & BitOf(type, kTestingMask)) != 0;
}
