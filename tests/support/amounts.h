// Amounts written out, for tables of cases.
#pragma once

#include <fmt/core.h>

#include <ostream>
#include <string>
#include <string_view>

#include "vxbasekit/bal_type.h"

namespace Support {

// "" is the empty amount, and Qty("8%") a percent.
inline BalType Money(std::string_view text) { return BalType::String2Dollar(text); }
inline BalType Qty(std::string_view text) { return BalType::String2Qty(text); }

// With all the places of its kind and its flags, none of which == looks at: "-1.50", "8.00000%", "0.00
// empty".
inline std::string Describe(const BalType& amount) {
  const BalParts parts = amount.Decompose();
  return fmt::format("{}{}.{:0{}}{}{}{}", amount.IsPositive() ? "" : "-", parts.whole, parts.fraction,
                     BaltypeLimits::GetPlaces(parts.kind), amount.IsPercent() ? "%" : "",
                     amount.IsEmpty() ? " empty" : "", amount.IsError() ? " error" : "");
}

}  // namespace Support

inline void PrintTo(const BalType& amount, std::ostream* out) { *out << Support::Describe(amount); }
