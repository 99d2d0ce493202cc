// A definition from the attribute objects in which the list library keeps it too.

#include "lists/custom_fields/slots.h"
#include "vxbasekit/ops.h"

namespace {

constexpr char kFormatAttribute[] = "CFFormatAttribute";
constexpr const char* kPickAttributes[] = {"CFPickAttribute1", "CFPickAttribute2", "CFPickAttribute3",
                                           "CFPickAttribute4"};
constexpr char kChoiceSeparator = '\t';

// Gives an empty reference when the attribute is not found; both callers handle that as "not
// stored".
CAttributeEx::Reference Find(const CAttributeContainer& container, const char* name) {
  CAttributeEx* attribute = nullptr;
  const HRESULT result = container.GetAttribute(name, CCFFormatAttributeEx::GetOwnerGUID(), &attribute);
  return CAttributeEx::Reference(SUCCEEDED(result) ? attribute : nullptr);
}

// Without the attribute the default format applies. An attribute of another class fails the check
// and gives an empty data type instead.
CustomFieldsDataType ReadFormat(const CAttributeContainer& container) {
  const CAttributeEx::Reference attribute = Find(container, kFormatAttribute);
  if (!attribute) return {.format = CFFormatModelList().GetByID(CFFormatModelList::kDefaultId)};

  const auto* format = dynamic_cast<const CCFFormatAttributeEx*>(attribute.get());
  return VX_VERIFY_AS(format, "pAttr") ? format->GetDataType() : CustomFieldsDataType();
}

std::vector<Util::TString> ReadChoices(const CAttributeContainer& container) {
  // Joined first, because a choice may be cut between two pieces.
  std::string joined;
  // The pieces are joined in the order of their names, and a missing one adds nothing.
  for (const char* name : kPickAttributes) {
    const CAttributeEx::Reference attribute = Find(container, name);
    if (const auto* piece = dynamic_cast<const CCFPickAttributeEx*>(attribute.get()))
      joined += piece->GetBytes();
  }

  std::vector<Util::TString> choices;
  // Runs of separators are skipped, so empty choices are dropped: "Red", two tabs and "Blue" give
  // a choice at 0 and one at 5. For the last choice no separator is found, and substr stops at the
  // end of the text.
  for (size_t start = 0; (start = joined.find_first_not_of(kChoiceSeparator, start)) != joined.npos;) {
    choices.emplace_back(joined.substr(start, joined.find(kChoiceSeparator, start) - start));
    start += choices.back().Length();
  }
  return choices;
}

}  // namespace

// The id, the position and the time stamps are not set here and keep what the caller had in the
// field.
Util::Status CCustomFieldDefs::ReadCustomField(const CAttributeDef& def, CAttributeContainer& container,
                                               CCustomField& field) {
  GUID owner = {};
  def.GetOwnerId(owner);
  // A definition that names no owner is counted as one of our own.
  field.SetGuid(owner == GUID{} ? GetVXCustFieldOwnerId() : owner);
  field.SetName(CustomFields::CutToLabel(def.GetName()));

  const int32_t access = def.GetListAccess();
  // The mask is kept whole and also split into the four flags, which the in-use rows and the
  // styles go by. Both forms must agree.
  field.SetListAccess(access);
  field.SetIsForCustomer(access & kCustomerAccess);
  field.SetIsForVendor(access & kVendorAccess);
  field.SetIsForEmployee(access & kEmployeeAccess);
  field.SetIsForItem(access & kItemAccess);
  field.SetTxnAccess(def.GetTxnAccess());
  field.SetDataTypeExt(def.GetDataType());
  field.SetControlFlags(def.GetControlFlags());

  field.GetDataType() = ReadFormat(container);
  // Must follow the assignment above, which replaces the whole data type and with it the choices.
  field.GetDataType().pickChoices = ReadChoices(container);
  return Util::Status::GetSucceeded();
}
