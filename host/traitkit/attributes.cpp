#include "vxtools/lists/imports/attributes.h"

#include <algorithm>

CAttributeEx::~CAttributeEx() = default;

void CAttributeEx::Release() {
  if (--m_references == 0) delete this;
}

void CAttributeContainer::SetAttribute(std::string_view name, const GUID& owner, CAttributeEx* attribute) {
  Entry added = {name, owner, CAttributeEx::Reference(attribute)};
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.name == name && entry.owner == owner; });
  m_entries.push_back(std::move(added));
}

HRESULT CAttributeContainer::GetAttribute(std::string_view name, const GUID& owner,
                                          CAttributeEx** attribute) const {
  const auto found = std::ranges::find_if(
      m_entries, [&](const Entry& entry) { return entry.name == name && entry.owner == owner; });
  *attribute = found == m_entries.end() ? nullptr : found->attribute.get();
  if (!*attribute) return E_FAIL;
  (*attribute)->AddRef();
  return S_OK;
}
