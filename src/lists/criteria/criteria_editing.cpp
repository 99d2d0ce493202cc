/*
 * Creates, copies and deletes the form behind criteria editing, which owns its list slots, an
 * AuxReportData and a text vector. TCritEditNew prepares the slots that TCritEditCopy and
 * TCritEditDelete then rely on.
 */
#include "vxtools/lists/criteria/criteria_editing.h"

#include <algorithm>

#include "lists/criteria/clone.h"
#include "lists/criteria/list_slots.h"
#include "vxtools/lists/criteria/aux_report_data.h"

namespace {

// An object that the target has already stays at its address.
template <class T>
void CopyOwned(T*& target, const T* source) {
  // With both present the value is assigned in place. Otherwise the old object goes and the source
  // is cloned, so a null source leaves a null target.
  if (target && source) {
    *target = *source;
  } else {
    delete target;
    target = Clone(source);
  }
}

bool NamesElements(uint32_t code, VxEnumerations::EdListTypeType list) {
  const uint32_t selection =
      list == VxEnumerations::kPayrollItemList ? kCritPayItemSelection : kCritSelection;
  // Codes below the count are the list's own entries; from the count on, a code stands for a
  // single element.
  return code == selection || code >= EdListCritHowMany(EdListTypeToList(list), kWholeList);
}

}  // namespace

TCritEditTag* TCritEditNew() {
  auto* form = new TCritEditTag;
  if (!form) return nullptr;

  for (EdListCritTag& slot : form->listCrit) EdListCritInit(&slot);
  return form;
}

void TCritEditDelete(TCritEditTag* form) {
  if (!form) return;

  for (EdListCritTag& slot : form->listCrit) EdListCritFree(&slot);
  // Done while the form still exists, since its address identifies the context.
  CTCritEditHelper::RemoveContext(form);
  delete form->auxReportData;
  delete form->textVector;
  delete form;
}

void TCritEditCopy(TCritEditTag* target, const TCritEditTag* source) {
  if (target == source) return;

  // Assigns the CritEditValues base only; the slots and the owned objects need the copying below.
  static_cast<CritEditValues&>(*target) = *source;
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    EdListCritCopy(&target->listCrit[slot], &source->listCrit[slot]);
  }
  CopyOwned(target->auxReportData, source->auxReportData);
  CopyOwned(target->textVector, source->textVector);
  target->SetView(source->GetView());
}

bool TCritEditHasSelectedItems(const TCritEditTag* form) {
  return std::ranges::any_of(kListSlots, [form](const ListSlot& slot) {
    return slot.Is(ListSlot::kExamined) && NamesElements(form->listCrit[slot.inForm].code, slot.list);
  });
}
