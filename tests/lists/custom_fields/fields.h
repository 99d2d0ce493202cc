// What the tests of custom fields share.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxhost/custom_fields.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/imports/storefieldkind.h"
#include "vxtools/records/imports/custom_styles.h"

namespace Fields {

using Defs = CCustomFieldDefs;
using Texts = std::vector<std::string>;

inline constexpr GUID kOtherOwner = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

// Returns a reference into the table, so assigning to the result replaces the field in use.
inline CCustomField& Slot(int slot) { return Defs::GetCustomFieldsAt(slot); }

// Only builds the field in memory. The access mask and the four flags describe the same thing, so
// both are derived from the one argument and cannot disagree.
inline CCustomField Field(int position, const Util::TString& label, int32_t access = kCustomerAccess) {
  CCustomField field;
  field.SetPosition(position);
  field.SetName(label);
  field.SetGuid(Defs::GetVXCustFieldOwnerId());
  field.SetListAccess(access);
  field.SetIsForCustomer(access & kCustomerAccess);
  field.SetIsForVendor(access & kVendorAccess);
  field.SetIsForEmployee(access & kEmployeeAccess);
  field.SetIsForItem(access & kItemAccess);
  return field;
}

// Into the table, the store and the rows.
inline CCustomField& Define(int slot, const Util::TString& label, int32_t access = kCustomerAccess) {
  // The field is saved from its place in the table and not from a copy, so what saving changes
  // stays there. The in-use tables are rebuilt last, to take in the new field.
  Slot(slot) = Field(slot, label, access);
  EXPECT_TRUE(Slot(slot).Save().Succeeded());
  Defs::BuildNameInUseTable();
  Defs::BuildItemInUseTable();
  return Slot(slot);
}

// Reads the store and not the table in memory, so it shows what was really saved.
inline std::vector<Storefieldkind::DBCustomFieldType> Records() {
  std::vector<Storefieldkind::DBCustomFieldType> records;
  EXPECT_TRUE(NSCustomFieldTypeAdapter::CustomFieldTypeAdapter::LoadAllCustomFields(records).Succeeded());
  return records;
}

// Each as "position:label".
inline Texts Stored() {
  Texts texts;
  for (const auto& record : Records()) texts.push_back(std::to_string(record.position) + ':' + record.label);
  return texts;
}

// Reads the table in memory, where an id of 0 marks a free slot.
inline Texts UsedSlots() {
  Texts texts;
  for (int slot = 0; slot < TOT_CUSTOM_FIELDS_LABELS; ++slot) {
    if (Slot(slot).GetId() != 0) texts.push_back(std::to_string(slot) + ':' + Slot(slot).GetName().c_str());
  }
  return texts;
}

// Makes the company file refuse such writes for a scope.
class Refusal {
 public:
  // The argument is the middle of the trigger statement, for example "INSERT ON some_table". The
  // trigger's name is fixed, so two refusals cannot exist at once.
  explicit Refusal(const std::string& writes) {
    Support::TamperWithCompanyFile("CREATE TRIGGER refuse BEFORE " + writes +
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  ~Refusal() { Support::TamperWithCompanyFile("DROP TRIGGER refuse"); }
};

inline CCustomStyle AddStyle(const char* name, int32_t view, FormColumns names, FormColumns items = {}) {
  return Host::AddElement<CCustomStyle>(name, [&](CustomStyleType& style) {
    style.styleView = view;
    style.layout = {.nameColumns = names, .itemColumns = items};
  });
}

class Test : public testing::Test {
 protected:
  // Order matters: the clock is in place before the company opens and outlasts its closing, and
  // the recorders start only after the company is open.
  Support::FakeClock clock;
  Support::OpenCompany company{kOpenShared, 1};
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
};

}  // namespace Fields
