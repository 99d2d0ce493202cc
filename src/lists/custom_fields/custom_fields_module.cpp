/*
 * Starts and ends the custom-field module and tells registered callbacks about changes. The
 * callbacks hang on one shared list, which CustomFieldsInitMod creates once.
 */
#include "vxtools/lists/custom_fields/custom_fields_module.h"

#include <utility>

#include "lists/custom_fields/slots.h"

namespace {

NotifyListTag* callbacks = nullptr;

}  // namespace

bool CustomDictInitMod() {
  // A failed load does not stop the start: the slots were emptied first and stay so.
  CCustomFieldDefs::LoadAllCustomFields();
  return true;
}

void CustomDictTermMod() {}

void CustomDictInitList() {
  for (CCustomField& slot : CustomFields::Slots()) slot.ReInit();
}

void CustomFieldsRefresh() { CNotifyDataCustomFieldsChanged().NotifyAll(); }

void CustomFieldsInitMod() {
  if (!callbacks) callbacks = NotifyCreateList();
}

// Nulling the pointer lets a later start create a new list.
void CustomFieldsTermMod() { NotifyDeleteList(std::exchange(callbacks, nullptr)); }

uint16_t CustomFieldsRegisterNotifyProc(NotifyProc callback, intptr_t refCon) {
  return NotifyRegisterProc(&callbacks, callback, refCon);
}

void CustomFieldsUnregisterNotifyProc(uint16_t id) {
  // A null list would stand for the default one, where the id is somebody else's.
  if (callbacks) NotifyUnregisterProc(callbacks, id);
}
