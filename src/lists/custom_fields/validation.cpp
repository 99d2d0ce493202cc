// Whether a definition may be stored.
#include <algorithm>
#include <optional>

#include "lists/custom_fields/in_use_rows.h"
#include "lists/custom_fields/slots.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/records/imports/form_styles.h"

using namespace CustomFields;

namespace {

// Stands for a field that has no id yet. It cannot be 0, which marks a free slot.
constexpr int kNewFieldId = -1;

HRESULT HasFreeSlot(SlotRange range) {
  return std::ranges::any_of(Slots(range), IsFree) ? S_OK : kNoFreeCustomSlot;
}

// Without a `nameType` every form is asked.
bool IsOnAForm(const EdListTag* list, int16_t index, std::optional<int32_t> nameType) {
  // Stops at the first form that has the field. Deleted styles, and those whose form cannot be
  // made, do not count as using it.
  EdListViewIter styles(GetCustomStyleListPtr());
  CCustomStyle style;
  for (styles.First(style); style.IsValid(); styles.Next(style)) {
    if (style.GetDeleted()) continue;
    const OwnedFormStyle form(StyleNew(style.GetStyleView(), &style, kFeatureGeneral));
    if (!form || (nameType && form->m_GetNameTypeUsed() != *nameType)) continue;
    if (form->m_CustomFieldInUse(list, index, static_cast<int16_t>(form->m_GetNameTypeUsed() + 1)))
      return true;
  }
  return false;
}

// Asked when a field is not, or no longer, on the list of a view. View 1 is matched with forms of
// name type 0, the reverse of the step in IsOnAForm. A field without a name slot may leave.
HRESULT MayLeave(const NameView& view, int id) {
  if (!view.keepsFieldsThatAreOnForms) return S_OK;
  const int16_t slot = CCustomFieldDefs::GetNameCustomDictIndex(id);
  const auto nameType = static_cast<int16_t>(view.number - 1);
  return slot != kNoSlot && CCustomFieldDefs::IsNameCustomDictOnForm(slot, nameType) ? kCustomFieldIsOnForm
                                                                                     : S_OK;
}

// A new field needs a free slot and room in each view it is to appear in. An existing one needs
// room in its chosen views and leave to go from the others. The first failure ends the loop and is
// the answer.
HRESULT ValidateNameField(int id, int32_t listAccess) {
  const bool isNew = id == kNewFieldId;
  HRESULT result = isNew ? CCustomFieldDefs::HasSpaceForNameCustomField() : S_OK;
  for (const NameView& view : kNameViews) {
    if (FAILED(result)) break;
    if (listAccess & view.accessBit) {
      result = CCustomFieldDefs::HasSpaceInCustomFieldNameView(view.number, id);
    } else if (!isNew) {
      result = MayLeave(view, id);
    }
  }
  return result;
}

}  // namespace

HRESULT CCustomFieldDefs::HasSpaceForNameCustomField() { return HasFreeSlot(kNameSlots); }

HRESULT CCustomFieldDefs::HasSpaceForItemCustomField() { return HasFreeSlot(kItemSlots); }

HRESULT CCustomFieldDefs::HasSpaceInCustomFieldNameView(int view, int id) {
  if (std::ranges::count(kNameViews, view, &NameView::number) == 0) return E_FAIL;

  // For a new field each entry that refers to a name slot counts. For an existing one, free slots
  // and the field itself do not: in a full view of N entries that include it, N - 1 count, and it
  // may stay.
  const auto takesRoom = [id](int16_t slot) {
    // Must come before the table is indexed, since an entry need not be a slot number.
    if (!kNameSlots.HasSlot(slot)) return false;
    return id == kNewFieldId || (!IsFree(Slots()[slot]) && Slots()[slot].GetId() != id);
  };
  const bool isFull =
      std::ranges::count_if(RowOf(view), takesRoom) >= EdListCustomFieldBlock::kFieldsPerNameView;
  return isFull ? kCustomFieldViewIsFull : S_OK;
}

// Fields of other owners pass unchecked, and a failure to read the owner is passed on. A
// definition marked for delete is treated as new: it needs a free slot again, and its old id is
// not used.
HRESULT CCustomFieldDefs::Validate(const CAttributeDef& def) {
  GUID owner = {};
  const HRESULT result = def.GetOwnerId(owner);
  if (FAILED(result) || !IsOwn(owner)) return result;

  const bool isNew = def.GetRecNum() == CAttributeDef::kNewRecNum || def.IsMarkedForDelete();
  if (def.IsNameCustField())
    return ValidateNameField(isNew ? kNewFieldId : def.GetRecNum(), def.GetListAccess());
  return isNew && def.IsItemCustField() ? HasSpaceForItemCustomField() : result;
}

// Here id 0 means new and is turned into kNewFieldId, because ValidateNameField would take 0 for
// an existing field.
HRESULT CCustomFieldDefs::Validate(const CCustomField& field) {
  if (!IsOwn(field.GetGuid())) return S_OK;

  const bool isNew = field.GetId() == 0;
  if (field.IsForNames())
    return ValidateNameField(isNew ? kNewFieldId : field.GetId(), field.GetListAccess());
  return isNew && field.IsForItem() ? HasSpaceForItemCustomField() : S_OK;
}

bool CCustomFieldDefs::IsNameCustomDictOnForm(int16_t slot, int16_t nameType) {
  return IsOnAForm(GetNameListPtr(), slot, nameType);
}

bool CCustomFieldDefs::IsItemCustomDictOnForm(int16_t relative) {
  return IsOnAForm(GetItemListPtr(), relative, std::nullopt);
}
