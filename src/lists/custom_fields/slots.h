// The table behind CCustomFieldDefs.
#pragma once

#include <span>
#include <string_view>

#include "vxtools/lists/custom_fields/custom_field_defs.h"

namespace CustomFields {

// The slots of one list, or all. An index counts from the first of the range.
struct SlotRange {
  bool HasIndex(int index) const { return index >= 0 && index < count; }
  bool HasSlot(int slot) const { return slot >= first && slot < first + count; }

  int16_t first;
  int16_t count;
};

inline constexpr SlotRange kAllSlots = {0, TOT_CUSTOM_FIELDS_LABELS};
inline constexpr SlotRange kNameSlots = {0, TOT_NAME_CUSTOM_FIELDS};
inline constexpr SlotRange kItemSlots = {kFirstItemSlot, TOT_ITEM_CUSTOM_FIELDS};

std::span<CCustomField> Slots(SlotRange range = kAllSlots);

inline bool IsFree(const CCustomField& slot) { return slot.GetId() == 0; }
inline bool IsOwn(const GUID& owner) { return owner == CCustomFieldDefs::GetVXCustFieldOwnerId(); }

inline bool HasLabel(const CCustomField& field, std::string_view label) {
  return Util::CompareStrings(field.GetName(), label, Util::kIgnoreCase) == 0;
}

// As much of a text as a label can hold.
inline std::string_view CutToLabel(std::string_view text) { return text.substr(0, kCustomLabelSize - 1); }

// Up to the first NUL, if there is one.
template <size_t Size>
std::string_view TextOf(const char (&field)[Size]) {
  const std::string_view whole(field, Size);
  return whole.substr(0, whole.find('\0'));
}

}  // namespace CustomFields
