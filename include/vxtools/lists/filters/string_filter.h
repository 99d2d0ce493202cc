// CStringFilter: tests a text field, or searches the database for a text.
//
//   kFilterContains, kFilterLacks    The text occurs in the field, or does not. Case is ignored.
//   kFilterBelow, kFilterAbove       The field comes strictly before or after the text, by GlueCompare.
//   kFilterBetween                   It lies from the text to the second text.
//   kFilterAny
//   kFilterWordStart                 The field, a level of a qualified name in it, or a word after a blank
//                                    begins with the text, which must be given in lower case.
//
// Words after a blank count unless the configuration value "enableWSS" is set to something other than 1. It
// is read once in a process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

// Inside a CORFilter, kFilterContains also knows two fields that only a query can answer. One is the notes on
// a name, in the main component; on another list it finds nothing.
inline constexpr int32_t kFieldNotes = 37;
// The other is the custom fields of names or items, in their component. The second text must not be empty,
// and for names it says whose fields are meant.
inline constexpr int32_t kFieldAnyCustomField = -1;
inline constexpr char kCustomerViewName[] = "VIEW_CUSTOMER";
inline constexpr char kVendorViewName[] = "VIEW_VENDOR";

class VXTOOLS_API CStringFilter : public CFilter {
 public:
  CStringFilter(ComponentType component, int32_t fieldId, const char* text, const char* text2, char op)
      : CFilter(kStringFilter, component, fieldId), m_text(text), m_text2(text2), m_operator(op) {}
  CStringFilter(ComponentType component, int32_t fieldId, const char* text)
      : CStringFilter(component, fieldId, text, "", kFilterContains) {}

  Util::TString GetStringData() const { return m_text; }
  Util::TString GetString2Data() const { return m_text2; }
  char GetCompareOperator() const { return m_operator; }
  // A cache that the filter has filled does not learn of this or the next before it is due again.
  void SetString(const char* text) { m_text = text; }

  // Confines a search of the custom fields to the one at this position; negative stands for all. A field that
  // is not in use fails a check and matches nothing.
  void SetCustomFieldIndex(int position) { m_customFieldIndex = position; }

  bool In(void* text) override;
  CFilterApplyType GetApplyType() const override;

  bool IWillUseTheCacheIfAsked() const override;
  // A search that fails, or that the cache's list does not have, also fails a check.
  bool FillCacheNow(FilterCache* cache) override;

 protected:
  // The operator and both texts, whatever their case; not the position of the custom field.
  bool HasSameValues(const CFilter& other) const override;
  bool InText(const char* text, size_t length) override;

 private:
  static bool IsWordStartSearchEnabled();

  bool StartsAWordOf(std::string_view field) const;
  bool IsBetween(const char* field) const;
  bool SearchNotes(FilterCache& cache) const;
  bool SearchCustomFields(FilterCache& cache) const;

  Util::TString m_text;
  Util::TString m_text2;
  int m_customFieldIndex = -1;
  char m_operator;
};
