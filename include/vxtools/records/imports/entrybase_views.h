// Entrybase's views: the kinds of transaction as users know them, numbered from 1 to 36.
//
// What each number stands for is Entrybase's. The library passes views on as they are, and tells apart by
// number only those that it treats apart, which are named here; the query engine's tables of the others are
// in imports/storequery_fields.h.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "vxtools/export.h"

enum TViewType : int32_t {
  kNoView = 0,
  kFirstView = 1,
  kOpeningBalanceView = 10,  // The query engine has no scope for it.

  // Payroll liabilities: an adjustment and a payment, each with variants that are shown as the view itself
  // (MapLiabilityViewToBitsAndVXView, below).
  kLiabilityAdjustmentView = 21,
  kLiabilityPaymentView = 22,
  kLiabilityPaymentVariant1View = 23,
  kLiabilityPaymentVariant2View = 28,
  kLiabilityAdjustmentVariant1View = 30,
  kLiabilityAdjustmentVariant2View = 31,
  kLiabilityAdjustmentVariant3View = 32,

  kLastView = 36,
};

// A set of views. kNoView, and any other number that is no view, is never a member.
class TViewBitset {
 public:
  constexpr TViewBitset() = default;
  constexpr explicit TViewBitset(TViewType view) { set(view); }
  constexpr TViewBitset(std::initializer_list<int32_t> views) {
    for (const int32_t view : views) set(view);
  }

  constexpr void set(int32_t view) { m_bits |= BitOf(view); }
  constexpr void reset(int32_t view) { m_bits &= ~BitOf(view); }
  constexpr bool test(int32_t view) const { return (m_bits & BitOf(view)) != 0; }

  constexpr bool any() const { return m_bits != 0; }
  constexpr bool none() const { return m_bits == 0; }
  constexpr int count() const { return std::popcount(m_bits); }

  constexpr TViewBitset& operator&=(const TViewBitset& other) {
    m_bits &= other.m_bits;
    return *this;
  }
  constexpr TViewBitset& operator|=(const TViewBitset& other) {
    m_bits |= other.m_bits;
    return *this;
  }
  friend constexpr TViewBitset operator&(TViewBitset a, const TViewBitset& b) { return a &= b; }
  friend constexpr bool operator==(const TViewBitset&, const TViewBitset&) = default;

 private:
  static constexpr uint64_t BitOf(int32_t view) {
    return view >= kFirstView && view <= kLastView ? uint64_t{1} << view : 0;
  }

  uint64_t m_bits = 0;
};

// View 20 and the payroll liabilities.
inline constexpr TViewBitset kPayrollViews = {20,
                                              kLiabilityAdjustmentView,
                                              kLiabilityPaymentView,
                                              kLiabilityPaymentVariant1View,
                                              kLiabilityPaymentVariant2View,
                                              kLiabilityAdjustmentVariant1View,
                                              kLiabilityAdjustmentVariant2View,
                                              kLiabilityAdjustmentVariant3View};

// Whether lines of that view are opening balances.
VXTOOLS_IMPORT bool MapIsBeginBalFromView(TViewType view);

// Some payroll-liability views are variants of another. Gives the view that `view` is shown as, which variant
// it is (0: that view itself), and 1 if it is a liability view at all.
VXTOOLS_IMPORT void MapLiabilityViewToBitsAndVXView(TViewType view, uint8_t& variant, uint8_t& isLiability,
                                                    TViewType& shownAs);
