/*
 * Answers questions about transaction views: whether one is the opening balance view, and whether
 * it belongs to one of two liability families.
 */
#include <algorithm>

#include "vxtools/records/imports/entrybase_views.h"

namespace {

// The first of each family is the view that the others are variants of.
constexpr std::initializer_list<int32_t> kLiabilityAdjustments = {
    kLiabilityAdjustmentView, kLiabilityAdjustmentVariant1View, kLiabilityAdjustmentVariant2View,
    kLiabilityAdjustmentVariant3View};
constexpr std::initializer_list<int32_t> kLiabilityPayments = {
    kLiabilityPaymentView, kLiabilityPaymentVariant1View, kLiabilityPaymentVariant2View};

}  // namespace

bool MapIsBeginBalFromView(TViewType view) { return view == kOpeningBalanceView; }

// The place in the family is the variant, so the order of the lists matters.
// kLiabilityPaymentVariant2View gives variant 2, isLiability 1 and kLiabilityPaymentView as the
// view shown. Other views give 0, 0 and themselves.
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
