#include "rostra/custom_fields.h"

#include "storefieldkind/tables.h"
#include "vxhost/custom_fields.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

void BuildRows() {
  CCustomFieldDefs::BuildNameInUseTable();
  CCustomFieldDefs::BuildItemInUseTable();
}

class FileFollower final : CNotify<CNotifyDataSystemClosed> {
  void OnNotify(const CNotifyDataSystemClosed*) override { CustomDictInitList(); }
};

FileFollower follower;

// Whether the library would take a new field of that label on those lists.
bool MayAdd(const char* label, int32_t listAccess) {
  CAttributeDef definition;
  definition.ownerText = kOwnCustomFieldsOwner;
  definition.listAccess = listAccess;
  return *label != '\0' && CCustomFieldDefs::ValidatePublicCustomField(label) == S_OK &&
         SUCCEEDED(CCustomFieldDefs::Validate(definition));
}

int16_t AddNameField(const CustNameFieldElementTag& field) {
  const int32_t slot = CCustomFieldDefs::FindNewNameCustFieldPos();
  const int32_t access = field.forCustomers * kCustomerAccess | field.forVendors * kVendorAccess |
                         field.forEmployees * kEmployeeAccess;
  if (slot == kNoSlot || !MayAdd(field.label, access)) return kNoSlot;

  CustNameFieldElementTag all[TOT_NAME_CUSTOM_FIELDS];
  for (int i = 0; i < TOT_NAME_CUSTOM_FIELDS; ++i) {
    const CCustomField& old = CCustomFieldDefs::GetCustomFieldsAt(i);
    all[i] = {"", old.IsForCustomer(), old.IsForVendor(), old.IsForEmp(), old.GetDataType()};
    Util::CopyText(all[i].label, old.GetName());
  }
  all[slot] = field;
  CCustomFieldDefs::ChangeNameCustomFieldDictLabel(all);
  return CCustomFieldDefs::GetCustomFieldsAt(slot).GetId() != 0 ? static_cast<int16_t>(slot) : kNoSlot;
}

int16_t AddItemField(const CustItemFieldElementTag& field) {
  const int32_t slot = CCustomFieldDefs::FindNewItemCustFieldPos();
  if (slot == kNoSlot || !MayAdd(field.label, kItemAccess)) return kNoSlot;

  CustItemFieldElementTag all[TOT_ITEM_CUSTOM_FIELDS];
  for (int i = 0; i < TOT_ITEM_CUSTOM_FIELDS; ++i) {
    const CCustomField& old = CCustomFieldDefs::GetCustomFieldsAt(kFirstItemSlot + i);
    all[i] = {"", old.IsForItem(), old.GetDataType()};
    Util::CopyText(all[i].label, old.GetName());
  }
  const auto relative = static_cast<int16_t>(slot - kFirstItemSlot);
  all[relative] = field;
  CCustomFieldDefs::ChangeItemCustomFieldDictLabel(all);
  return CCustomFieldDefs::GetCustomFieldsAt(slot).GetId() != 0 ? relative : kNoSlot;
}

// Inside the bracket nobody else can take the slot that is found free.
template <class Add>
int16_t AddToLatest(Add add) {
  if (TransactionManager::BeginTransaction() != kTransactionOk) return kNoSlot;
  Host::RefreshCustomFields();
  const int16_t position = add();
  if (TransactionManager::EndTransaction() == kTransactionOk) return position;
  Host::LoadCustomFields();
  return kNoSlot;
}

}  // namespace

void Host::LoadCustomFields() {
  if (Storefieldkind::HasDefinitions()) {
    CustomDictInitMod();
  } else {
    CustomDictInitList();
  }
  BuildRows();
}

bool Host::RefreshCustomFields() {
  if (!CCustomFieldDefs::NeedsRefreshing()) return false;
  BuildRows();
  CustomFieldsRefresh();
  return true;
}

int16_t Host::DefineNameField(const CustNameFieldElementTag& field) {
  return AddToLatest([&] { return AddNameField(field); });
}

int16_t Host::DefineItemField(const CustItemFieldElementTag& field) {
  return AddToLatest([&] { return AddItemField(field); });
}
