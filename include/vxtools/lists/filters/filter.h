// CFilter: decides whether one element of an editable list belongs in a list view or a report.
//
//   CFilterBag bag;
//   bag.SetPDict(VxEnumerations::kNameDict);
//   bag.Add(new CStringFilter(kMainComponent, kFieldName, "har", "", kFilterWordStart));
//   bag.Add(new CBalTypeFilter(kMainComponent, kFieldBalance, limit, {}, kFilterAbove));
//
//   UFilterIterator filters(&bag);
//   CFilter* filter = filters.First();
//   while (filter && filter->ElementIn(recNum, nullptr)) filter = filters.Next();
//
// Most filters test one field, which they reach through the dictionary of their bag. The others look the
// element up by its record number. For the user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/lists/list_index_reader.h"

class CFilterBag;
class FilterCache;

enum CFilterClassTypeEnum : int32_t {
  kPlainFilter = 0,
  kEdListFilter = 1,
  kDateFilter = 2,
  kBalTypeFilter = 3,
  kTimeTypeFilter = 4,
  kStringFilter = 5,
  kCharFilter = 6,
  kShortFilter = 7,
  kLongFilter = 8,
  kORFilter = 9,
  kRecNumRedirectFilter = 10,
  kFullNameSubstringFilter = 17,
  kFullNameRangeFilter = 18,
  kAltBalTypeFilter = 19,
  kCreditCardFilter = 20,
  kPurchaseTaxItemFilter = 23,
  kSalesTaxItemFilter = 24,
  kTaxAgencyFilter = 25,
  kTaxItemsByAgencyFilter = 26,
  kTaxCodeForSalesFilter = 27,
  kTaxCodeForPurchasesFilter = 28,
  kExcludePurchaseTaxItemsFilter = 29,
  kExcludeSalesTaxItemsFilter = 30,
  kExcludeOnlineAccountsFilter = 32,
  kPriceLevelCurrencyFilter = 33,
  kExcludeForeignAccountsFilter = 34,
  kAccountCurrencyFilter = 35,
  kCurrencySelectionFilter = 36,
  kSiteSelectionFilter = 37,
  kExcludeTimeCardEmployeesFilter = 38,
  kTimeCardEmployeesFilter = 39,
  kSubLevelFilter = 40,
  kParentFilter = 41,
  kSiteSelectionWithStorageFilter = 42,
  kWriteOffItemsFilter = 43,
  kPriceRuleCurrencyFilter = 44,
  kStandardCardFilter = 45,
  kOtherCardFilter = 46,
};

// How a field is held against a filter's values; each filter says which of these it knows and just what they
// mean to it. One that it does not know is reported as error kUnknownFilterOperator at every test.
enum FilterOperator : char {
  kFilterEqual = 0,
  kFilterBelow = 1,
  kFilterAbove = 2,
  kFilterAny = 3,
  kFilterUpTo = 4,
  kFilterBetween = 5,  // Both ends belong to the range.
  kFilterNotEqual = 6,
  kFilterWordStart = 7,

  // The same numbers, for texts.
  kFilterContains = kFilterEqual,
  kFilterLacks = kFilterNotEqual,
};

inline constexpr int16_t kUnknownFilterOperator = 10000;

// The field id of a filter that reads no field.
inline constexpr int32_t kNoFilterField = 30000;

class VXTOOLS_API CFilter {
 public:
  using ComponentType = VxEnumerations::ComponentType;

  // What ElementIn hands to In.
  enum CFilterApplyType : int32_t {
    kApplyToField = 0,
    kApplyToWordStarts = 1,  // The field as well.
    kApplyToRecNum = 2,      // The address of the element's record number.
  };

  CFilter(ComponentType component, int32_t fieldId) : CFilter(kPlainFilter, component, fieldId) {}
  CFilter(const CFilter&) = delete;
  CFilter& operator=(const CFilter&) = delete;
  virtual ~CFilter();

  // The test proper, on the field's data, which need not be aligned. A plain filter accepts anything.
  virtual bool In(void* data);

  // Tests the field of an element: in the caller's memory record or header, or where that is null or lacks
  // the field, as stored. False without a bag or dictionary, and when there is no such element or field; but
  // for ElementIn a custom field that is not in use keeps nothing out.
  virtual bool ElementIn(int32_t recNum, void* record);
  virtual bool ElementInHeader(int32_t recNum, EdListItemHdrTag* header);

  virtual CFilterApplyType GetApplyType() const { return kApplyToField; }

  // The same class, component and field, and whatever HasSameValues asks.
  virtual bool operator==(const CFilter& other) const;

  // Whether the filter can name all its elements at once by a query, and running that query. A filter that
  // cannot fails a check.
  virtual bool IWillUseTheCacheIfAsked() const { return false; }
  virtual bool FillCacheNow(FilterCache* cache);

  ComponentType GetComponentID() const { return m_component; }
  int32_t GetFieldID() const { return m_fieldId; }
  CFilterClassTypeEnum GetClassID() const { return m_classId; }

  CFilterBag* GetFilterBag() const { return m_bag; }
  void SetFilterBag(CFilterBag* bag) { m_bag = bag; }

 protected:
  CFilter(CFilterClassTypeEnum classId, ComponentType component, int32_t fieldId)
      : m_component(component), m_fieldId(fieldId), m_classId(classId) {}

  // Null without a bag, or in a bag without one.
  CElDictionary* GetBagDictionary() const;

  // In, for a text field whose length is known, as the list's index gives it for names. Overriding it spares
  // a text filter the search for the NUL; it must answer as In does.
  virtual bool InText(const char* text, size_t length);

  // Override this and not operator==: with an override, C++20 finds a == b ambiguous for two of your filters.
  // Where it is not overridden, filters are equal whatever they select.
  virtual bool HasSameValues(const CFilter& /*other*/) const { return true; }

 private:
  // Where the field of a stored element is read from. It is the same for every element, so it is found once
  // for each dictionary that the filter meets.
  IndexedField IndexedFieldIn(CElDictionary* dictionary);
  bool StoredElementIn(CElDictionary* dictionary, int32_t recNum);

  CFilterBag* m_bag = nullptr;
  CElDictionary* m_fieldKnownFor = nullptr;
  IndexedField m_indexedField = IndexedField::kNone;
  ListIndexReader m_index;
  ComponentType m_component;
  int32_t m_fieldId;
  CFilterClassTypeEnum m_classId;
};

// The base of the filters that read no field. They need no bag, and a header tells them nothing.
class VXTOOLS_API ElementFilter : public CFilter {
 public:
  bool ElementIn(int32_t recNum, void* record) override = 0;
  bool ElementInHeader(int32_t recNum, EdListItemHdrTag*) override { return ElementIn(recNum, nullptr); }

 protected:
  explicit ElementFilter(CFilterClassTypeEnum classId,
                         ComponentType component = VxEnumerations::kMainComponent)
      : CFilter(classId, component, kNoFilterField) {}
};

// Where the data of an element can be found, whichever field is wanted.
struct VXTOOLS_API FieldIndependentInfo {
  FieldIndependentInfo() = default;
  FieldIndependentInfo(int32_t number, void* heldRecord, void* heldHeader)
      : recNum(number), diskRecord(heldRecord), header(static_cast<EdListItemHdrTag*>(heldHeader)) {}

  // The filter's field in the record, or without one in the header; failing that, in the stored element. Null
  // when that does not have it either.
  void* GetFilterData(CElDictionary* dictionary, const CFilter* filter) const;

  int32_t recNum = 0;
  void* diskRecord = nullptr;
  EdListItemHdrTag* header = nullptr;
};
