// From the store into the table.
#include <algorithm>

#include "lists/custom_fields/slots.h"
#include "vxbasekit/ops.h"
#include "vxplatform/guid.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/lists/imports/storefieldkind.h"

using namespace CustomFields;
using Storefieldkind::DBCustomFieldType;

namespace {

// A pick list that is empty or does not parse leaves the choices empty; the rest of the type is
// still used.
CustomFieldsDataType DataTypeOf(const DBCustomFieldType& record) {
  CustomFieldsDataType type = {.typeId = record.typeId,
                               .format = {.name = TextOf(record.formatName),
                                          .pattern = TextOf(record.pattern),
                                          .errorText = TextOf(record.errorText),
                                          .hintText = TextOf(record.hintText),
                                          .version = record.version},
                               .txnRequired = record.txnRequired != 0,
                               .listRequired = record.listRequired != 0,
                               .txnItemTypes = static_cast<uint32_t>(record.txnItemTypes),
                               .listItemTypes = static_cast<uint32_t>(record.listItemTypes)};
  CCustomFieldDefs::CopyPickList(std::string(TextOf(record.pickListXml)), type.pickChoices);
  return type;
}

// Replaces the slot's previous definition, id and time stamps included, so that Refresh can later
// recognize the record by them.
void Fill(CCustomField& slot, const DBCustomFieldType& record) {
  GUID owner;
  CLSIDFromString(TextOf(record.owner), &owner);

  slot.GetDataType() = DataTypeOf(record);
  slot.SetId(record.id);
  slot.SetPosition(record.position);
  slot.SetName(TextOf(record.label));
  slot.SetIsForCustomer(record.forCustomers != 0);
  slot.SetIsForVendor(record.forVendors != 0);
  slot.SetIsForEmployee(record.forEmployees != 0);
  slot.SetIsForItem(record.forItems != 0);
  slot.SetCreatedTimeStamp(record.created);
  slot.SetModTimeStamp(record.modified);
  slot.SetGuid(owner);
  slot.SetDataTypeExt(static_cast<AttributeDataTypeTag>(record.dataTypeExt));
  slot.SetControlFlags(record.controlFlags);
  slot.SetListAccess(record.listAccess);
  slot.SetTxnAccess(record.txnAccess);
}

// By ascending position. A failure is reported.
bool LoadOwnRecords(std::vector<DBCustomFieldType>& records) {
  const Util::Status status = NSCustomFieldTypeAdapter::CustomFieldTypeAdapter::LoadAllCustomFields(records);
  // Definitions of other owners are stored as well, but they have no slot in this table.
  std::erase_if(records, [](const auto& record) { return TextOf(record.owner) != kOwnCustomFieldsOwner; });
  return Util::LocalOps().ReportStatus(status).Succeeded();
}

// `stored` are the records of the slot's position: an older file may hold two there. The slot follows its own
// for as long as that exists, else it takes the one that a load would leave in it, so that every user shows
// the same definition, and the values kept for the slot, under one label. Answers whether the slot changed.
bool Refresh(CCustomField& slot, std::span<const DBCustomFieldType> stored) {
  // Nothing is stored at the position any more, so another user has deleted the definition. A slot
  // that was free already is no change.
  if (stored.empty()) {
    if (IsFree(slot)) return false;
    slot.ReInit();
    return true;
  }
  const auto own = std::ranges::find(stored, slot.GetId(), &DBCustomFieldType::id);
  // A slot stamped 500 ignores its record at 500 and takes it at 501. This keeps a user's own save
  // from counting as a change.
  if (own != stored.end() && own->modified <= slot.GetModTimeStamp()) return false;
  // The last record is the one to take, because in a full load later records overwrite earlier
  // ones at the same position.
  Fill(slot, own != stored.end() ? *own : stored.back());
  return true;
}

// Brings stored formats up to the version of the known models.
void UpgradeFormats(SlotRange range) {
  const CFFormatModelList models;
  for (CCustomField& slot : Slots(range)) {
    if (IsFree(slot)) continue;
    CustomFieldsDataType& type = slot.GetDataType();
    const CFFormatModel model = models.GetByID(type.typeId);
    // The id is compared because the model returned need not be the one asked for. A stored
    // version 1 is replaced by a model of version 2, but not by another 1.
    if (model.id != type.typeId || model.version <= type.format.version) continue;
    // Copies only the format part of the model; the type id, the required flags and the choices
    // stay.
    type.format = static_cast<const CFFormat&>(model);
    // Saving also renews the time stamp, by which other users' refresh notices the new format.
    slot.Save();
  }
}

}  // namespace

// The slots are emptied before the store is read, so a failed load leaves an empty table and not
// an old one.
bool CCustomFieldDefs::LoadAllCustomFields() {
  CustomDictInitList();
  std::vector<DBCustomFieldType> records;
  if (!LoadOwnRecords(records)) return false;

  int count = 0;
  for (const DBCustomFieldType& record : records) {
    // The position indexes the table directly, so a record outside it is logged and left out.
    if (kAllSlots.HasSlot(record.position)) {
      Fill(Slots()[record.position], record);
      // Counts records, not slots: two at one position count twice.
      ++count;
    } else {
      VX_LOG_ERROR(Util::kLevelWarning, "Custom Fields Batch Load Error! ID: %d Position:%d \n", record.id,
                   record.position);
    }
  }
  VX_LOG("Custom Fields Batch Load Succeeded! Total Count: %d \n", count);
  return true;
}

// Does the refresh itself and answers whether any slot changed, in which case rows built from the
// slots are out of date. With a single user, or after a failed read, the table is left alone and
// the answer is false.
bool CCustomFieldDefs::NeedsRefreshing() {
  std::vector<DBCustomFieldType> records;
  if (!MultiUserMode() || !LoadOwnRecords(records)) return false;

  bool changed = false;
  for (int32_t position = 0; position < kAllSlots.count; ++position) {
    // The search needs the records in order of position. With positions 0, 3, 3 it finds nothing
    // for 1 and two records for 3.
    const auto stored = std::ranges::equal_range(records, position, {}, &DBCustomFieldType::position);
    // Refresh must run for every position, so the results are not joined with a short-circuiting
    // "or", which would stop at the first change.
    changed |= Refresh(Slots()[position], stored);
  }
  return changed;
}

void CCustomFieldDefs::BuildNameTQData() { UpgradeFormats(kNameSlots); }

void CCustomFieldDefs::BuildItemTQData() { UpgradeFormats(kItemSlots); }
