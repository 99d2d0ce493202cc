#include "vxtools/lists/filters/string_filter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lists/filters/filter_support.h"
#include "vxbasekit/config_values.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/collation.h"
#include "vxtools/core/text.h"
#include "vxtools/lists/filters/filter_cache.h"
#include "vxtools/lists/imports/custom_field_use.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/records/queries/dqe_wrapper.h"

namespace {

bool AreSameText(std::string_view a, std::string_view b) {
  return Util::CompareStrings(a, b, Util::kIgnoreCase) == 0;
}

// The field's NUL differs from every character of the prefix, so nothing is read beyond it.
bool BeginsWith(const char* field, std::string_view lowerCasePrefix) {
  return std::ranges::all_of(lowerCasePrefix, [&](char c) { return Platform::AsciiLower(*field++) == c; });
}

bool ReadWordStartSetting() {
  std::string value;
  FileSystem::DCE::GetValue("enableWSS", value);
  if (value.empty()) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "Word start search : Unable to get value from DCE. Using default value");
  }
  return value.empty() || value == "1";
}

// The custom fields of customers, of vendors or of items.
struct CustomFieldSearch {
  const char* query;
  std::vector<int> positionsInUse;
  const char* inUseCheck;
};

template <class Field, int Count>
std::vector<int> PositionsWith(bool Field::*flag, const Field (&fields)[Count]) {
  std::vector<int> positions;
  for (int position = 0; position < Count; ++position) {
    if (fields[position].*flag) positions.push_back(position);
  }
  return positions;
}

std::optional<CustomFieldSearch> SearchOf(VxEnumerations::EdListTypeType list, std::string_view viewName) {
  if (list == VxEnumerations::kItemList) {
    return CustomFieldSearch{
        "SearchItemCustomFields",
        PositionsWith(&CustItemFieldDfnTag::Field::inUse, GetCustomItemFields().fields),
        "(m_customFieldIndex < TOT_ITEM_CUSTOM_FIELDS) && itemCustomFields.fields[m_customFieldIndex].inUse"};
  }
  if (list == VxEnumerations::kNameList && AreSameText(viewName, kCustomerViewName)) {
    return CustomFieldSearch{
        "SearchCustomerCustomFields",
        PositionsWith(&CustNameFieldEditTag::Field::customer, GetCustomNameFields().fields),
        "(m_customFieldIndex < TOT_NAME_CUSTOM_FIELDS) && "
        "nameCustomFields.fields[m_customFieldIndex].customer"};
  }
  if (list == VxEnumerations::kNameList && AreSameText(viewName, kVendorViewName)) {
    return CustomFieldSearch{
        "SearchVendorCustomFields",
        PositionsWith(&CustNameFieldEditTag::Field::vendor, GetCustomNameFields().fields),
        "(m_customFieldIndex < TOT_NAME_CUSTOM_FIELDS) && "
        "nameCustomFields.fields[m_customFieldIndex].vendor"};
  }
  return std::nullopt;
}

}  // namespace

bool CStringFilter::In(void* text) {
  const auto* field = static_cast<const char*>(text);
  switch (m_operator) {
    case kFilterContains: return MidStrCompare(m_text.c_str(), field) != nullptr;
    case kFilterBelow: return GlueCompare(field, m_text.c_str()) < 0;
    case kFilterAbove: return GlueCompare(field, m_text.c_str()) > 0;
    case kFilterAny: return true;
    case kFilterBetween: return IsBetween(field);
    case kFilterLacks: return MidStrCompare(m_text.c_str(), field) == nullptr;
    case kFilterWordStart: return StartsAWordOf(field);
    default: ReportUnknownOperator("CStringFilter::In"); return false;
  }
}

// The two ends are in even when they are the wrong way round.
bool CStringFilter::IsBetween(const char* field) const {
  const int againstLower = GlueCompare(field, m_text.c_str());
  const int againstUpper = GlueCompare(field, m_text2.c_str());
  return againstLower == 0 || againstUpper == 0 || (againstLower > 0 && againstUpper < 0);
}

bool CStringFilter::StartsAWordOf(const char* field) const {
  const std::string_view text = m_text;
  if (text.empty()) return *field != '\0';
  if (text.front() == kLevelSeparator) return false;

  for (char before = kLevelSeparator; *field != '\0'; before = *field++) {
    if (before != kLevelSeparator && before != ' ') continue;
    if (BeginsWith(field, text) && (before == kLevelSeparator || IsWordStartSearchEnabled())) return true;
  }
  return false;
}

bool CStringFilter::IsWordStartSearchEnabled() {
  static const bool enabled = ReadWordStartSetting();
  return enabled;
}

CFilter::CFilterApplyType CStringFilter::GetApplyType() const {
  return m_operator == kFilterWordStart ? kApplyToWordStarts : kApplyToField;
}

bool CStringFilter::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const CStringFilter*>(&other);
  return same && m_operator == same->m_operator && AreSameText(m_text, same->m_text) &&
         AreSameText(m_text2, same->m_text2);
}

bool CStringFilter::IWillUseTheCacheIfAsked() const {
  if (m_operator != kFilterContains) return false;
  if (GetComponentID() == VxEnumerations::kMainComponent) return GetFieldID() == kFieldNotes;
  return GetComponentID() == VxEnumerations::kCustomFieldComponent && GetFieldID() == kFieldAnyCustomField &&
         !m_text2.IsEmpty();
}

bool CStringFilter::FillCacheNow(FilterCache* cache) {
  bool ok = false;
  if (GetComponentID() == VxEnumerations::kCustomFieldComponent) {
    ok = SearchCustomFields(*cache);
  } else if (GetComponentID() == VxEnumerations::kMainComponent && GetFieldID() == kFieldNotes) {
    ok = SearchNotes(*cache);
  }
  return VX_VERIFY(ok);
}

// The query answers names, whose numbers would pick out unrelated elements of any other list.
bool CStringFilter::SearchNotes(FilterCache& cache) const {
  if (cache.GetListType() != VxEnumerations::kNameList) return false;
  return cache.RunDynamicQuery([this](DQEWrapper& query) {
    query.SetTrans(DQE::kNotesType);
    query.SetSelect(DQE::kNoteOwner);
    query.SetStatement(DQE::kNoteText, DQE::kContains, m_text.c_str());
  });
}

bool CStringFilter::SearchCustomFields(FilterCache& cache) const {
  std::optional<CustomFieldSearch> search = SearchOf(cache.GetListType(), m_text2);
  if (!search) return false;

  if (m_customFieldIndex >= 0) {
    std::erase_if(search->positionsInUse, [this](int position) { return position != m_customFieldIndex; });
    VX_VERIFY_AS(!search->positionsInUse.empty(), search->inUseCheck);
  }
  Util::TString positions;
  for (const int position : search->positionsInUse) positions += Util::Format(" %d ", position);

  const Util::TString pattern = Util::Format("%%%s%%", m_text.c_str());
  return cache.RunStoredQuery(search->query, "FindThis", pattern.c_str(), "Positions", positions.c_str());
}
