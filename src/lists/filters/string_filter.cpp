#include "vxtools/lists/filters/string_filter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// `field` has at least as many bytes as the prefix.
bool BeginsWith(const char* field, std::string_view lowerCasePrefix) {
  return std::ranges::all_of(lowerCasePrefix, [&](char c) { return Platform::AsciiLower(*field++) == c; });
}

// Eight bytes at a time: each byte of the result has its high bit set where that of `word` equals `byte`.
constexpr uint64_t EqualBytes(uint64_t word, char byte) {
  constexpr uint64_t kOnes = 0x0101010101010101, kLowBits = 0x7F7F7F7F7F7F7F7F;
  const uint64_t differences = word ^ (kOnes * static_cast<unsigned char>(byte));
  return ~(((differences & kLowBits) + kLowBits) | differences | kLowBits);
}

uint64_t LoadWord(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

bool IsWordBreak(char c) { return c == ' ' || c == kLevelSeparator; }

// Calls `visit` for each place up to `last` that begins a word (the first place, and each after a blank or
// a level separator) and holds `a` or `b`, until it answers true. `a` and `b` are equal or differ in one bit.
// Nothing outside `field` is read.
template <class Visit>
bool AnyWordStartWith(std::string_view field, size_t last, char a, char b, Visit visit) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
  constexpr size_t kStep = sizeof(uint64_t);
  constexpr uint64_t kOnes = 0x0101010101010101;
  if ((field[0] == a || field[0] == b) && visit(0)) return true;

  // A byte that is `a` or `b` is one with their differing bit set. The two word breaks differ in more bits,
  // so setting all of those lets a few other bytes pass too, which are then looked at one by one.
  const char letterBit = static_cast<char>(a ^ b), breakBits = ' ' ^ kLevelSeparator;
  const uint64_t letterBits = kOnes * static_cast<unsigned char>(letterBit);
  const uint64_t allBreakBits = kOnes * static_cast<unsigned char>(breakBits);
  const char letter = static_cast<char>(a | letterBit), anyBreak = static_cast<char>(' ' | breakBits);

  // A step that would run past the end is taken from the end instead, without the places already seen.
  size_t at = 1;
  for (; at <= last && field.size() > kStep; at += kStep) {
    const size_t seen = at + kStep > field.size() ? at + kStep - field.size() : 0;
    at -= seen;
    const uint64_t word = LoadWord(&field[at]), before = LoadWord(&field[at - 1]);
    uint64_t starts = EqualBytes(word | letterBits, letter) & EqualBytes(before | allBreakBits, anyBreak);
    starts &= ~uint64_t{0} << (8 * seen);
    if (last - at < kStep - 1) starts &= (uint64_t{1} << (8 * (last - at + 1))) - 1;
    for (; starts != 0; starts &= starts - 1) {
      const size_t start = at + std::countr_zero(starts) / 8;
      if (IsWordBreak(field[start - 1]) && visit(start)) return true;
    }
  }
  for (; at <= last; ++at) {
    if (IsWordBreak(field[at - 1]) && (field[at] == a || field[at] == b) && visit(at)) return true;
  }
  return false;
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

bool CStringFilter::InText(const char* text, size_t length) {
  return m_operator == kFilterWordStart ? StartsAWordOf({text, length}) : In(const_cast<char*>(text));
}

// The two ends are in even when they are the wrong way round.
bool CStringFilter::IsBetween(const char* field) const {
  const int againstLower = GlueCompare(field, m_text.c_str());
  const int againstUpper = GlueCompare(field, m_text2.c_str());
  return againstLower == 0 || againstUpper == 0 || (againstLower > 0 && againstUpper < 0);
}

// Only the words that begin with the first letter of the text, in either case, need a closer look.
bool CStringFilter::StartsAWordOf(std::string_view field) const {
  const std::string_view text = m_text;
  if (text.empty()) return !field.empty();
  if (text.front() == kLevelSeparator || field.size() < text.size()) return false;

  const char first = text.front();
  const char otherCase = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  return AnyWordStartWith(field, field.size() - text.size(), first, otherCase, [&](size_t at) {
    const bool afterLevel = at == 0 || field[at - 1] == kLevelSeparator;
    return BeginsWith(&field[at], text) && (afterLevel || IsWordStartSearchEnabled());
  });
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
