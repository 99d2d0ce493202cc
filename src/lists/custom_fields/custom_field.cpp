#include "vxtools/lists/custom_fields/custom_field.h"

#include "lists/custom_fields/slots.h"
#include "lists/custom_fields/style_update.h"
#include "vxbasekit/ops.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/imports/storefieldkind.h"
#include "vxtools/values/system_time.h"

using namespace CustomFields;
using NSCustomFieldTypeAdapter::CustomFieldTypeAdapter;

namespace {

constexpr char kFallbackFormat[] = "Any Text";

// Does nothing unless `slot` is one of the list's.
void RelabelInStyles(EdListTag* list, SlotRange slots, int32_t slot, std::string_view label) {
  if (slots.HasSlot(slot))
    UpdateStyles(list, {{static_cast<int16_t>(slot - slots.first), CutToLabel(label)}});
}

}  // namespace

// ---- Storing

Util::Status CCustomField::Save() {
  Util::Status status = m_name.IsEmpty() ? Delete() : Store();
  if (!status.Succeeded()) {
    // The stray letter is part of the line as support knows it.
    VX_LOG_ERROR(Util::kLevelWarning, "CCustomField::Save Failed : StatusCode: %ul : ErrorMessage: ",
                 static_cast<uint32_t>(status.GetCode()));
  }
  return status;
}

Util::Status CCustomField::Delete() {
  Util::Status status = CustomFieldTypeAdapter::DeleteCustomField(m_id);
  // A slot whose definition is still stored must not look free.
  if (status.Succeeded() || m_id == 0) ReInit();
  return status;
}

Util::Status CCustomField::Store() {
  int32_t listItemTypes = 0, txnItemTypes = 0;
  GetListTxnItemTypes(listItemTypes, txnItemTypes);
  Util::TString pickList;
  GetPickListStr(pickList);
  // A document that is cut does not parse, and all of its choices would be lost.
  if (pickList.Length() > sizeof(Storefieldkind::DBCustomFieldType::pickListXml))
    return Util::Status(Util::Status::kInvalidArg, "The pick list is too long.");

  const uint32_t now = GetVXSystemTime();
  const bool isNew = m_id == 0;
  const CFFormat& format = m_dataType.format;
  Util::Status status = CustomFieldTypeAdapter::SaveCustomField(
      m_id, m_position, m_name, m_isForCustomer, m_isForVendor, m_isForEmployee, m_isForItem, format.name,
      format.errorText, format.hintText, format.pattern, m_dataType.typeId, format.version,
      m_dataType.txnRequired, m_dataType.listRequired, txnItemTypes, listItemTypes, pickList, now, 0, m_owner,
      m_dataTypeExt, m_controlFlags, m_listAccess, m_txnAccess);

  // A stamp that was never stored would hide other users' earlier changes from the next refresh.
  if (status.Succeeded()) {
    m_modified = now;
    if (isNew) m_created = now;
  }
  return status;
}

void CCustomField::GetListTxnItemTypes(int32_t& list, int32_t& txn) const {
  list |= static_cast<int32_t>(m_dataType.listItemTypes.to_ulong());
  txn |= static_cast<int32_t>(m_dataType.txnItemTypes.to_ulong());
}

// ---- Storing, and then the form styles

int32_t CCustomField::SaveCustomField() {
  const int32_t slotWithLabel = CCustomFieldDefs::GetPositionByName(m_name);
  const HRESULT formatResult = EnsureFormat();
  if (!IsOwn(m_owner)) {
    m_position = slotWithLabel + TOT_CUSTOM_FIELDS_LABELS;
    return Save().Succeeded() ? formatResult : kCustomFieldNotSaved;
  }

  if (!TakeOwnPosition(slotWithLabel) || !Save().Succeeded()) return kCustomFieldNotSaved;
  if (IsForNames()) RelabelInStyles(GetNameListPtr(), kNameSlots, m_position, m_name);
  if (m_isForItem) RelabelInStyles(GetItemListPtr(), kItemSlots, m_position, m_name);
  return IsForNames() || m_isForItem ? S_OK : formatResult;
}

int32_t CCustomField::UpdateCustomField(int32_t position) {
  // Asked first, because a deletion resets the flags.
  const bool isForNames = IsForNames();
  if (!Save().Succeeded()) return kCustomFieldNotSaved;
  if (isForNames) {
    RelabelInStyles(GetNameListPtr(), kNameSlots, position, m_name);
  } else {
    RelabelInStyles(GetItemListPtr(), kItemSlots, position, m_name);
  }
  return S_OK;
}

// False when the definition would land where no load finds it, or on top of another.
bool CCustomField::TakeOwnPosition(int32_t slotWithLabel) {
  if (m_name.IsEmpty()) return true;
  if (slotWithLabel != kNoSlot) {
    m_position = slotWithLabel;
    return true;
  }
  if (!kAllSlots.HasSlot(m_position)) return false;
  const CCustomField& slot = Slots()[m_position];
  return IsFree(slot) || slot.m_id == m_id;
}

// ---- Formats

HRESULT CCustomField::FindPatternByName(const Util::TString& name, CFFormatModel& model) {
  for (const CFFormatModel& known : CFFormatModelList()) {
    if (Util::CompareStrings(known.name, name, Util::kIgnoreCase) != 0) continue;
    model = known;
    return S_OK;
  }
  return E_FAIL;
}

// Only the texts are taken: the type id and the version stay.
HRESULT CCustomField::EnsureFormat() {
  CFFormat& format = m_dataType.format;
  if (!format.name.IsEmpty()) return S_OK;
  CFFormatModel model;
  const HRESULT result = FindPatternByName(kFallbackFormat, model);
  if (SUCCEEDED(result))
    format = {model.name, model.pattern, model.errorText, model.hintText, format.version};
  return result;
}
