/*
 * Gives the criteria record its copying, assignment, comparison and default values. Plain values
 * are copied by their base classes, while the parts held by pointer go through Duplicate and Free,
 * so that each record frees only what is its own. A new owned part has to be added to both
 * helpers.
 */
#include "vxtools/lists/criteria/criteria_record.h"

#include <algorithm>

#include "lists/criteria/clone.h"
#include "vxtools/containers/int_set.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/lists/filters/filter_bag.h"

namespace {

void Free(const CritOwnedParts& parts) {
  for (const EdListCritTag& slot : parts.listCrit) Util::GetMemoryManager().Free(slot.bits);
  SetDestroy(parts.numberSet);
  delete parts.textVector;
  delete parts.filterBag;
  Util::GetMemoryManager().Free(parts.extraBlock);
}

// Filters cannot be copied, and nobody knows the size of the extra block.
CritOwnedParts Duplicate(const CritOwnedParts& parts) {
  // The filter bag and the extra block are not named here, so the copy starts without them.
  CritOwnedParts copy = {.numberSet = SetCopy(parts.numberSet), .textVector = Clone(parts.textVector)};
  std::ranges::transform(parts.listCrit, copy.listCrit, [](EdListCritTag slot) {
    // The slot is a copy that still points to the source's bits. Without its own bit map both
    // records would free the same one.
    if (slot.bits) slot.bits = BitMapCopy(slot.bits);
    return slot;
  });
  return copy;
}

bool AreSameAmount(const BalType& a, const BalType& b) { return BalPickyCompare(a, b, false) == 0; }

}  // namespace

TCritType::TCritType() { DefaultTCrit(this); }

TCritType::TCritType(const TCritType& other)
    : CritValues(other), CritOwnedParts(Duplicate(other)), valueSet(other.valueSet), long11(other.long11) {}

TCritType& TCritType::operator=(const TCritType& other) {
  // Going on would cost the record its filter bag and extra block, which Duplicate leaves out.
  if (this == &other) return *this;

  const CritOwnedParts parts = Duplicate(other);
  Free(*this);
  CritOwnedParts::operator=(parts);
  CritValues::operator=(other);
  return *this;
}

TCritType::~TCritType() { Free(*this); }

// The parts held by pointer, the list criteria among them, take no part in the comparison.
bool TCritType::operator==(const TCritType& other) const {
  return view == other.view && exclusionView == other.exclusionView &&
         exclusionViewWithZeroAmount == other.exclusionViewWithZeroAmount &&
         CritExactFields::operator==(other) && CritSearchFields::operator==(other) &&
         AreSameAmount(amount1, other.amount1) && AreSameAmount(amount2, other.amount2) &&
         AreSameAmount(amount3, other.amount3);
}

TCritType* GetTCrit() {
  auto* crit = new TCritType;
  if (!crit) MemFailContinue();
  return crit;
}

void DefaultTCrit(TCritType* crit) {
  static_cast<CritValues&>(*crit) = {};
  // The pointers are overwritten and not freed, so a record that still owns parts must not be
  // passed in.
  static_cast<CritOwnedParts&>(*crit) = {};
  crit->long11 = 0;

  const PrefsTag& preferences = PreferencesOrDefaults();
  if (preferences.GetSerialNumberTracking() || preferences.GetLotNumberTracking()) {
    crit->flags2 |= kCritTracksSerialsOrLots;
  }
}
