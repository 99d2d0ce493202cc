#include <algorithm>

#include "vxtools/records/imports/entrybase_views.h"

namespace {

// The first of each family is the view that the others are variants of.
constexpr std::initializer_list<int32_t> kLiabilityAdjustments = {21, 30, 31, 32};
constexpr std::initializer_list<int32_t> kLiabilityPayments = {22, 23, 28};

}  // namespace

bool MapIsBeginBalFromView(TViewType view) { return view == kOpeningBalanceView; }

void MapLiabilityViewToBitsAndVXView(TViewType view, uint8_t& variant, uint8_t& isLiability,
                                     TViewType& shownAs) {
  variant = isLiability = 0;
  shownAs = view;
  for (const auto& family : {kLiabilityAdjustments, kLiabilityPayments}) {
    const auto found = std::ranges::find(family, view);
    if (found == family.end()) continue;
    variant = static_cast<uint8_t>(found - family.begin());
    isLiability = 1;
    shownAs = TViewType{*family.begin()};
  }
}
