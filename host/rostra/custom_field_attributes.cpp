#include "vxplatform/guid.h"
#include "vxtools/lists/imports/attributes.h"

namespace {

constexpr GUID kCustomFieldOwner = {
    0xB4986E55, 0xA68B, 0x43D3, {0xA8, 0xFA, 0xA0, 0x26, 0xF9, 0xF2, 0x61, 0xDC}};
constexpr GUID kFormatOwner = {0x5C1E07A2, 0x93D4, 0x4B6F, {0x8E, 0x21, 0x7A, 0x40, 0xC5, 0x1B, 0xD3, 0x96}};

}  // namespace

const GUID& CCFFormatAttributeEx::GetOwnerGUID() { return kFormatOwner; }

CCFFormatAttributeEx::CCFFormatAttributeEx(CustomFieldsDataType dataType) : m_dataType(std::move(dataType)) {
  m_dataType.pickChoices.clear();
}

CCFFormatAttributeEx::~CCFFormatAttributeEx() = default;

CCFPickAttributeEx::~CCFPickAttributeEx() = default;

const GUID& CAttributeDef::GetVXCustFieldOwnerId() { return kCustomFieldOwner; }

HRESULT CAttributeDef::GetOwnerId(GUID& owner) const {
  owner = {};
  return ownerText.IsEmpty() ? S_OK : CLSIDFromString(ownerText, &owner);
}
