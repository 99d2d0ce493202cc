/*
 * Arranges a record form's custom fields, writes their captions and hands an item's values to a
 * transaction target. FieldsOf turns the list's slots into fields and asks the in-use rows which
 * of them the view shows, so those rows must be built first. CustomFieldsShowLabels lets a
 * FieldArea place and show the fields, while CustomFieldsSetLabels fills in captions and disables
 * what may not be edited. CustomFieldsAddDefaultsToTarget needs no form and goes by the item row
 * and the form style.
 */
#include "vxtools/lists/custom_fields/custom_field_forms.h"

#include <algorithm>

#include "lists/custom_fields/in_use_rows.h"
#include "lists/custom_fields/slots.h"
#include "vxbasekit/ops.h"
#include "vxplatform/rectangle.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/form_styles.h"

using namespace CustomFields;
using VxEnumerations::kItemList;
using VxEnumerations::kNameList;

namespace {

constexpr int kRowGap = 7;
constexpr int kLabelDrop = 5;  // Below the top of its value.
constexpr char kNoBreakSpace = '\xA0';

// One field of a form.
struct Field {
  // Form objects are numbered by the index within the list, not by the slot, so the first item
  // field uses the same object ids as the first name field.
  int16_t LabelObject() const { return static_cast<int16_t>(kFirstCustomLabelObject + index); }
  int16_t ValueObject() const { return static_cast<int16_t>(kFirstCustomValueObject + index); }

  int16_t index;
  int16_t slot;
  bool isInUse;
};

// Fields that are not in use are returned too, because the callers must hide them or clear their
// values. A list of any type but the item list gets the name slots.
std::vector<Field> FieldsOf(const EdListTag* list, int16_t view) {
  const SlotRange slots = list->type == kItemList ? kItemSlots : kNameSlots;
  std::vector<Field> fields;
  for (int16_t index = 0; index < slots.count; ++index) {
    const auto slot = static_cast<int16_t>(slots.first + index);
    // Index 0 is a valid place in the row, so only a negative answer means "not in use".
    fields.push_back({index, slot, CCustomFieldDefs::CustomDictIndexInUse(slot, view) >= 0});
  }
  return fields;
}

// Where the fields stand: on a tab, or on the form itself.
class FieldArea {
 public:
  // A tab set id of 0 means that the fields stand on the form itself. Show and Hide then find
  // m_tabSet null and address the form window.
  FieldArea(FormWinTag* form, int16_t tabSetId, int16_t tab)
      : m_form(form), m_tabSet(tabSetId != 0 ? FormWinGetObjHandle(form, tabSetId) : nullptr), m_tab(tab) {}

  void Show(int16_t objectId) const {
    m_tabSet ? FOTabShowObj(m_tabSet, m_tab, objectId) : FormWinShowObj(m_form, objectId);
  }
  void Hide(int16_t objectId) const {
    m_tabSet ? FOTabHideObj(m_tabSet, m_tab, objectId) : FormWinHideObj(m_form, objectId);
  }
  void Hide(const Field& field) const {
    Hide(field.LabelObject());
    Hide(field.ValueObject());
  }

  void ShowStandIn(std::span<const Field> fields) const {
    for (const Field& field : fields) {
      VX_ASSERT(m_tabSet != nullptr, "We have more than 7 custom fields but no tabSetId");
      if (m_tabSet) Hide(field);
    }
    Show(kMoreCustomFieldsObject);
    FormObjTag* standIn = FormWinGetObjHandle(m_form, kMoreCustomFieldsObject);
    FormObjClearFlags(standIn, kFormObjDisabled);
    FormObjSend(standIn, kFormObjFlagsChanged, 0, true);
  }

  void ShowInRows(std::span<const Field> fields) const {
    FormMgrTag* manager = FormWinGetMgrHandle(m_form);
    // Read before the loop moves anything. The first field is either put back at this same value
    // rectangle or hidden where it is, so repeated calls start from the same place.
    const RECT label = FormMgrGetObjRect(manager, kFirstCustomLabelObject);
    RECT value = FormMgrGetObjRect(manager, kFirstCustomValueObject);
    // With a first value from 100 to 120 the row height is 27: the next value starts at 127 and
    // its label at 132.
    const int rowHeight = value.bottom - value.top + kRowGap;

    for (const Field& field : fields) {
      if (field.isInUse) {
        ShowAt(field.ValueObject(), value);
        ShowAt(field.LabelObject(), {label.left, value.top + kLabelDrop, label.right, value.bottom});
        // Only a field in use moves the rectangle on, so unused ones leave no gap between the
        // rows.
        OffsetRect(&value, 0, rowHeight);
      } else {
        Hide(field);
      }
    }
  }

 private:
  void ShowAt(int16_t objectId, const RECT& rect) const {
    FormMgrPositionObj(FormWinGetMgrHandle(m_form), objectId, rect, false);
    FormWinRefreshObj(m_form, objectId);
    Show(objectId);
  }

  FormWinTag* m_form;
  FormObjTag* m_tabSet;
  int16_t m_tab;
};

void SetCaption(FormWinTag* form, const Field& field, std::string label) {
  // With no-break spaces the caption offers no place to wrap between its words. The label is taken
  // by value because it is changed here.
  std::ranges::replace(label, ' ', kNoBreakSpace);
  Util::TString caption = std::move(label);
  Util::MakeUppercase(caption);
  FormObjSend(FormWinGetObjHandle(form, field.LabelObject()), kFormObjSetText,
              reinterpret_cast<intptr_t>(caption.c_str()), 0);
}

void DisableUnlessEditable(FormWinTag* form, const Field& field, const CAbstractEdListElement* element) {
  if (ApproveDataEdListElement{kElementAboutToBeEdited, element}.ApproveAll().Succeeded()) return;
  for (const int16_t objectId : {field.LabelObject(), field.ValueObject(), kMoreCustomFieldsObject})
    FormWinDisableObj(form, objectId);
}

// The row holds slot numbers relative to the item slots, and the same number addresses the value
// in both the item and the target. The style has the last word on whether a field is shown on that
// form.
void CopyShownValues(const CFormStyle& style, const CItem& item, TargType& target) {
  for (const int16_t relative : RowOf(kItemView)) {
    if (relative == EdListCustomFieldBlock::kFreeEntry) continue;
    if (style.m_CustomFieldInUse(GetItemListPtr(), relative, kItemView))
      target.SetCustFieldDataAt(relative, item.GetCustFieldData(relative));
  }
}

}  // namespace

void CustomFieldsShowLabels(EdListTag* list, int16_t view, int16_t tabSetId, int16_t tab, FormWinTag* form) {
  const std::vector<Field> fields = FieldsOf(list, view);
  const FieldArea area(form, tabSetId, tab);
  if (list->type != kItemList) {
    if (std::ranges::count_if(fields, &Field::isInUse) > kMostCustomFieldsOnNameForm)
      return area.ShowStandIn(fields);
    area.Hide(kMoreCustomFieldsObject);
  }
  area.ShowInRows(fields);
}

void CustomFieldsSetLabels(EdListTag* list, int16_t view, FormWinTag* form, CAbstractEdListElement* element) {
  const bool hasLabels = list->type == kNameList || list->type == kItemList;
  for (const Field& field : FieldsOf(list, view)) {
    char label[kCustomLabelSize] = "";
    if (hasLabels) CCustomFieldDefs::CustomDictGetLabelDirectIndex(label, field.slot);

    if (field.isInUse) {
      SetCaption(form, field, label);
      DisableUnlessEditable(form, field, element);
    } else if (*label == '\0' && *element->GetCustFieldData(field.index) != '\0') {
      // Only a slot without a label loses its value, which could otherwise turn up under the next
      // definition to take that slot. A slot that has a label but is not shown in this view keeps
      // it.
      element->SetCustFieldData(field.index, "");
    }
  }
}

void CustomFieldsAddDefaultsToTarget(TargType* target, const CItem& item, int16_t formType) {
  if (formType == kInvoiceFormType) CopyShownValues(InvoiceStyle(nullptr, kFeatureGeneral), item, *target);
  if (formType == kCashSaleFormType) CopyShownValues(CashSaleStyle(nullptr, kFeatureGeneral), item, *target);
}
