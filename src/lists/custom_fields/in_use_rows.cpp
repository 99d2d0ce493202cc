/*
 * Keeps a row for each view with the relative numbers of the slots it shows, so that forms can ask
 * for a field's place without going through the definitions. The two Build methods fill the rows
 * from the slot table, and RowOf and CustomDictIndexInUse read them. After a change to the slots
 * the rows are stale until they are built again.
 */
#include "lists/custom_fields/in_use_rows.h"

#include <algorithm>

#include "lists/custom_fields/slots.h"
#include "vxtools/lists/imports/items.h"

using namespace CustomFields;

namespace {

constexpr int16_t kNotInUse = -1;

EdListCustomFieldBlock* BlockOf(int view) {
  return (view == kItemView ? GetItemListRef() : GetNameListRef()).customFields;
}

void BuildRow(int view, SlotRange range, bool (CCustomField::*showsField)() const) {
  EdListCustomFieldBlock* block = BlockOf(view);
  if (!block) return;

  static_assert(TOT_NAME_CUSTOM_FIELDS <= EdListCustomFieldBlock::kRowLength);
  int16_t* entry = block->inUse[view];
  // Entries behind the last shown slot must read as free, even if the row was longer before.
  std::fill_n(entry, block->Shown(view).size(), EdListCustomFieldBlock::kFreeEntry);
  for (int16_t index = 0; const CCustomField& slot : Slots(range)) {
    // The row is packed: if slots 0, 2 and 5 are shown, it starts 0, 2, 5, and slot 5 has index 2.
    if (!IsFree(slot) && (slot.*showsField)()) *entry++ = index;
    ++index;
  }
}

int16_t IndexInRow(int view, int entry) {
  const std::span<const int16_t> row = RowOf(view);
  const auto found = std::ranges::find(row, entry);
  return found == row.end() ? kNotInUse : static_cast<int16_t>(found - row.begin());
}

}  // namespace

std::span<const int16_t> CustomFields::RowOf(int view) {
  const EdListCustomFieldBlock* block = BlockOf(view);
  return block ? block->Shown(view) : std::span<const int16_t>();
}

void CCustomFieldDefs::BuildNameInUseTable() {
  for (const NameView& view : kNameViews) BuildRow(view.number, kNameSlots, view.showsField);
}

void CCustomFieldDefs::BuildItemInUseTable() { BuildRow(kItemView, kItemSlots, &CCustomField::IsForItem); }

int16_t CCustomFieldDefs::CustomDictIndexInUse(int16_t slot, int16_t view) {
  if (slot < 0) return kNotInUse;
  if (slot >= kFirstItemSlot) return view == kItemView ? IndexInRow(view, slot - kFirstItemSlot) : kNotInUse;

  for (const NameView& nameView : kNameViews) {
    // For the whole list the first view that shows the slot decides, in the order customers,
    // vendors, employees.
    if (view != kWholeList && view != nameView.number) continue;
    if (const int16_t index = IndexInRow(nameView.number, slot); index != kNotInUse) return index;
  }
  return kNotInUse;
}
