// The table, and the look-ups in it.
#include "lists/custom_fields/slots.h"

#include <algorithm>
#include <array>

#include "vxbasekit/ops.h"
#include "vxtools/core/text.h"

using namespace CustomFields;

// Never destroyed: a company file that is closed as the process ends still empties the table.
std::span<CCustomField> CustomFields::Slots(SlotRange range) {
  // One array, made on the first call, holds the slots of both lists. kNameSlots, kItemSlots and
  // kAllSlots are windows on the same storage, so a change made through one shows in the others.
  static auto* const table = new std::array<CCustomField, TOT_CUSTOM_FIELDS_LABELS>;
  // Index 0 of the result is slot `range.first` of the table. subspan checks nothing in itself, so
  // a range must lie within TOT_CUSTOM_FIELDS_LABELS.
  return std::span(*table).subspan(range.first, range.count);
}

namespace {

// Gives a reference even for a bad index. Bad indexes share one blank field, which is reset each
// time, so nothing written to it reaches the table or lasts beyond the next bad index.
CCustomField& CheckedSlot(SlotRange range, int index, const char* check) {
  if (VX_VERIFY_AS(range.HasIndex(index), check)) return Slots(range)[index];
  static CCustomField blank;
  blank.ReInit();
  return blank;
}

// Drops an ampersand and keeps the character after it unread: "&Size" gives "Size", "A&&B" gives
// "A&B", and a lone one at the end vanishes.
std::string WithoutAmpersands(std::string_view label) {
  std::string plain;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') ++i;
    // The step over an ampersand may have passed the end, so the bound is tested again.
    if (i < label.size()) plain += label[i];
  }
  return plain;
}

// `out` must have room for kCustomLabelSize characters. It is cleared before the test, so a bad
// index or a free slot gives an empty label.
void CopyLabel(char* out, SlotRange range, int index, bool dropAmpersand) {
  *out = '\0';
  if (!range.HasIndex(index) || IsFree(Slots(range)[index])) return;
  const Util::TString& label = Slots(range)[index].GetName();
  Util::CopyText(out, kCustomLabelSize, dropAmpersand ? WithoutAmpersands(label) : label.View());
  TrimStrInPlace(out, kCustomLabelSize - 1);
}

// A bad index leaves the element as it was. A free slot gives an empty label, but its data type is
// still copied.
void FillElement(auto& element, SlotRange range, int index, bool dropAmpersand) {
  if (!range.HasIndex(index)) return;
  CopyLabel(element.label, range, index, dropAmpersand);
  element.dataType = Slots(range)[index].GetDataType();
}

// The answer counts from the start of the range, not of the table, and the first fit wins: the
// third item slot gives 2.
int16_t FindIndex(SlotRange range, auto fits) {
  const std::span<CCustomField> slots = Slots(range);
  const auto found = std::ranges::find_if(slots, fits);
  return found == slots.end() ? kNoSlot : static_cast<int16_t>(found - slots.begin());
}

// Free slots have id 0, so a search for 0 stops at the first free slot.
int16_t IndexOfId(SlotRange range, int id) {
  return FindIndex(range, [id](const CCustomField& slot) { return slot.GetId() == id; });
}

// A free slot that still has a name is passed over. The answer is a number in the whole table, so
// `range.first` is added, but not to kNoSlot, which callers must be able to recognise.
int32_t FirstUntouchedSlot(SlotRange range) {
  const int16_t index =
      FindIndex(range, [](const CCustomField& slot) { return IsFree(slot) && slot.GetName().IsEmpty(); });
  return index == kNoSlot ? kNoSlot : range.first + index;
}

}  // namespace

CCustomFieldDefs::~CCustomFieldDefs() = default;

// ---- By number

CCustomField& CCustomFieldDefs::GetCustomFieldsAt(int32_t slot) {
  return CheckedSlot(kAllSlots, slot, "entryNum >= 0 && entryNum < TOT_CUSTOM_FIELDS_LABELS");
}

CustomFieldsDataType& CCustomFieldDefs::GetCustomDictData(int16_t slot) {
  return GetCustomFieldsAt(slot).GetDataType();
}

// Name slots start at 0, so the number within the list is also the number in the table.
CustomFieldsDataType& CCustomFieldDefs::GetNameCustomDictData(int16_t slot) {
  return CheckedSlot(kNameSlots, slot, "entryNum >= 0 && entryNum < TOT_NAME_CUSTOM_FIELDS").GetDataType();
}

CustomFieldsDataType& CCustomFieldDefs::GetItemCustomDictData(int16_t relative) {
  return CheckedSlot(kItemSlots, relative, "entryNum >= 0 && entryNum < TOT_ITEM_CUSTOM_FIELDS")
      .GetDataType();
}

// ---- Labels

void CCustomFieldDefs::GetNameCustomDictLabel(char* out, int16_t slot, bool dropAmpersand) {
  CopyLabel(out, kNameSlots, slot, dropAmpersand);
}

void CCustomFieldDefs::GetItemCustomDictLabel(char* out, int16_t relative, bool dropAmpersand) {
  CopyLabel(out, kItemSlots, relative, dropAmpersand);
}

void CCustomFieldDefs::CustomDictGetLabelDirectIndex(char* out, int16_t slot) {
  CopyLabel(out, kAllSlots, slot, false);
}

void CCustomFieldDefs::GetNameCustomDictData(CustNameFieldElementTag* element, int16_t slot,
                                             bool dropAmpersand) {
  FillElement(*element, kNameSlots, slot, dropAmpersand);
}

void CCustomFieldDefs::GetItemCustomDictData(CustItemFieldElementTag* element, int16_t relative,
                                             bool dropAmpersand) {
  FillElement(*element, kItemSlots, relative, dropAmpersand);
}

// ---- Searches

int16_t CCustomFieldDefs::GetCustomDictIndex(int id) { return IndexOfId(kAllSlots, id); }
int16_t CCustomFieldDefs::GetNameCustomDictIndex(int id) { return IndexOfId(kNameSlots, id); }
// Counts from kFirstItemSlot, whereas FindNewItemCustFieldPos answers with the table's own number.
// The two cannot be mixed.
int16_t CCustomFieldDefs::GetItemCustomDictIndex(int id) { return IndexOfId(kItemSlots, id); }

int32_t CCustomFieldDefs::FindNewNameCustFieldPos() { return FirstUntouchedSlot(kNameSlots); }
int32_t CCustomFieldDefs::FindNewItemCustFieldPos() { return FirstUntouchedSlot(kItemSlots); }

// Goes through both lists without regard to case. Only the names are compared; whether a slot is
// free is not asked.
int32_t CCustomFieldDefs::GetPositionByName(const Util::TString& label, const Util::TString&) {
  return FindIndex(kAllSlots, [&](const CCustomField& slot) { return HasLabel(slot, label); });
}

// Any other owner is answered without a search. `position` is set in either case, and the result
// is 0 only when a slot was found.
int32_t CCustomFieldDefs::FindCustomFieldWithNameAndOwnerID(const Util::TString& label,
                                                            const Util::TString& ownerText,
                                                            int32_t& position) {
  position = ownerText == kOwnCustomFieldsOwner ? GetPositionByName(label) : kNoSlot;
  return position == kNoSlot ? kCustomLabelNotFound : 0;
}

int32_t CCustomFieldDefs::ValidatePublicCustomField(const Util::TString& label) {
  return GetPositionByName(label) == kNoSlot ? 0 : kCustomLabelTaken;
}

// Turns a table slot into its place among the customer or vendor fields by counting those up to
// and including it. With customer fields in slots 0, 2 and 3, slot 3 counts three and gives 2. The
// slot must itself be on the list for the count to end with it.
int16_t CCustomFieldDefs::GetCustomDictRelativeIndex(int slot, int16_t listBit) {
  if (!kAllSlots.HasSlot(slot)) return kNoSlot;
  if (listBit != kCustomerAccess && listBit != kVendorAccess) return static_cast<int16_t>(slot);
  // Customer and vendor fields live in the name slots, so an item slot has no place among them.
  if (kItemSlots.HasSlot(slot)) return kNoSlot;

  const auto isOnList =
      listBit == kCustomerAccess ? &CCustomField::IsForCustomer : &CCustomField::IsForVendor;
  return static_cast<int16_t>(std::ranges::count_if(Slots().first(slot + 1), isOnList) - 1);
}
