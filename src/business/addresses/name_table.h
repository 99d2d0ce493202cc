// The search in the tables of country names and state spellings.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "vxtools/core/collation.h"

// The row whose `name` collates equal to `text` without one final comma, or null. The rows are in collating
// order.
template <class Rows>
auto FindByName(const Rows& rows, std::string_view text) -> decltype(&*std::begin(rows)) {
  if (text.ends_with(',')) text.remove_suffix(1);
  const std::string key(text);
  const auto compare = [&](const auto& row) { return GlueCompare(std::data(row.name), key.c_str()); };
  const auto found = std::ranges::partition_point(rows, [&](const auto& row) { return compare(row) < 0; });
  return found != std::end(rows) && compare(*found) == 0 ? &*found : nullptr;
}
