// Turns the label editor's rows into created, changed and deleted definitions.
#include "lists/custom_fields/slots.h"
#include "lists/custom_fields/style_update.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/lists/imports/items.h"

using namespace CustomFields;

namespace {

// The transactions on which a field can appear.
constexpr int32_t kSalesTransactions = 0x8400058;
constexpr int32_t kPurchaseTransactions = 0x8000;

constexpr int32_t kEditorControlFlags = 0x806;

// The overload is chosen by the editor's element type. Clearing the item flag keeps a name field
// out of the item row.
void TakeFlags(CCustomField& field, const CustNameFieldElementTag& element) {
  field.SetIsForCustomer(element.forCustomers);
  field.SetIsForVendor(element.forVendors);
  field.SetIsForEmployee(element.forEmployees);
  field.SetIsForItem(false);
}

void TakeFlags(CCustomField& field, const CustItemFieldElementTag& element) {
  field.SetIsForCustomer(false);
  field.SetIsForVendor(false);
  field.SetIsForEmployee(false);
  field.SetIsForItem(element.forItems);
}

// Recomputes both masks from the flags, so it must run after TakeFlags. A field for customers only
// gets the sales transactions, one for items gets both groups, and one for employees only gets
// none.
void DeriveAccess(CCustomField& field) {
  field.SetListAccess((field.IsForCustomer() ? kCustomerAccess : 0) |
                      (field.IsForVendor() ? kVendorAccess : 0) | (field.IsForEmp() ? kEmployeeAccess : 0) |
                      (field.IsForItem() ? kItemAccess : 0));
  field.SetTxnAccess((field.IsForCustomer() || field.IsForItem() ? kSalesTransactions : 0) |
                     (field.IsForVendor() || field.IsForItem() ? kPurchaseTransactions : 0));
  field.SetControlFlags(kEditorControlFlags);
  field.SetDataTypeExt(kAttributeText);
}

// Answers whether the stored definition changed. The work is done on a copy, so that a slot that could not be
// saved does not look saved, and another attempt still finds something to do.
bool ApplyElement(int position, std::string_view label, const auto& element) {
  CCustomField& slot = Slots()[position];
  const bool labelDiffers = !HasLabel(slot, label);
  // An empty row over a free slot: there is nothing to create or delete.
  if (IsFree(slot) && !labelDiffers) return false;

  CCustomField edited = slot;
  if (labelDiffers) edited.SetName(label);
  TakeFlags(edited, element);
  edited.GetDataType() = element.dataType;
  // Only a new definition needs a position and an owner; an existing one keeps its own.
  if (IsFree(slot)) {
    edited.SetPosition(position);
    edited.SetGuid(CCustomFieldDefs::GetVXCustFieldOwnerId());
  }
  // An empty label always goes to Save, which deletes a definition without a name and resets the
  // copy. The comparison comes before DeriveAccess, so newly derived masks alone do not cause a
  // save.
  const bool mustSave = label.empty() || edited != slot;
  DeriveAccess(edited);

  if (mustSave && !edited.Save().Succeeded()) return false;
  // Also reached when nothing had to be saved, so the slot still receives the derived values.
  // After a deletion the reset copy frees the slot.
  slot = std::move(edited);
  return mustSave;
}

// `elements` must hold one element for each slot of the range, in slot order. The style changes
// carry the index within the list and are passed on together, and a row whose save failed is not
// among them.
void ApplyElements(EdListTag* list, SlotRange slots, const auto* elements) {
  std::vector<LabelChange> changes;
  for (int16_t index = 0; index < slots.count; ++index) {
    const std::string_view label = CutToLabel(TextOf(elements[index].label));
    if (ApplyElement(slots.first + index, label, elements[index])) changes.push_back({index, label});
  }
  UpdateStyles(list, std::move(changes));
}

}  // namespace

bool CCustomFieldDefs::ChangeNameCustomFieldDictLabel(const CustNameFieldElementTag* elements) {
  ApplyElements(GetNameListPtr(), kNameSlots, elements);
  return false;
}

bool CCustomFieldDefs::ChangeItemCustomFieldDictLabel(const CustItemFieldElementTag* elements) {
  ApplyElements(GetItemListPtr(), kItemSlots, elements);
  // Sent after the slots and styles are up to date, and even when no row changed.
  CustomFieldsRefresh();
  return false;
}
