// Namebase's dictionaries, through which filters and sort keys reach the fields of a list's elements without
// knowing their record types.
#pragma once

#include <cstdint>
#include <span>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

namespace VxEnumerations {

// DictIdOf gives those of the other lists.
enum DictIdType : int32_t { kAccountDict = 1, kNameDict = 2, kShipMethodDict = 3, kItemDict = 7 };

enum ComponentType : int32_t {
  kMainComponent = 1,         // Field ids are those of ElementField.
  kCustomFieldComponent = 4,  // Field ids are the positions of the custom fields.
};

enum DictDataType : int32_t {
  kDictOpaque = 0,  // Neither sorted nor filtered by.
  kDictChar = 1,
  kDictShort = 2,
  kDictLong = 3,
  kDictString = 4,
  kDictBalType = 5,
  kDictDate = 6,
  kDictEnum = 7,
  kDictListElement = 8,  // The 32-bit record number of an element of the entry's list.
  kDictTimeType = 9,
  kDictFloat = 10,
  kDictCurrency = 11,  // The 32-bit record number of a currency.
};

enum DictDataSourceType : int32_t {
  kSourceHeader = 1,
  kSourceRecord = 2,
  kSourceCalculated = 3,  // Kept up by the application as it posts, so a copy is soon out of date.
  kSourceRecNum = 4,      // The element's own record number.
  kSourceUnknown = 32767,
};

}  // namespace VxEnumerations

constexpr VxEnumerations::DictIdType DictIdOf(VxEnumerations::EdListTypeType list) {
  if (list == VxEnumerations::kItemList) return VxEnumerations::kItemDict;
  if (list == VxEnumerations::kShipMethodList) return VxEnumerations::kShipMethodDict;
  return static_cast<VxEnumerations::DictIdType>(list);
}

// The fields of the main component, named after the members of the memory records. The ids are stored in the
// company file. 37 and 54 are taken by the fields that only a query or another list can answer.
enum ElementField : int32_t {
  // Every list.
  kFieldName = 1,
  kFieldFullName = 2,  // The element itself, which sorts by its qualified name.
  kFieldParent = 3,
  kFieldType = 4,
  kFieldInactive = 5,
  kFieldSortsLast = 6,
  kFieldTimeStamp = 7,
  kFieldModTimeStamp = 8,
  kFieldDescription = 9,
  kFieldQualifiedName = 10,  // As a text.

  // Accounts, names, and for the currency also price levels and rules.
  kFieldBalance = 11,
  kFieldCurrency = 12,

  kFieldAccountNumber = 13,
  kFieldSpecialAccount = 14,
  kFieldTaxLine = 15,
  kFieldOnlineEnabled = 16,
  kFieldColor = 17,
  kFieldLastHandwrittenDocNum = 36,

  kFieldSince = 18,
  kFieldTerms = 19,
  kFieldIsTaxAgency = 20,
  kFieldReportsSalesTaxApart = 21,
  kFieldReportsPurchaseTaxApart = 22,
  kFieldEmployeeType = 23,
  kFieldTimeCardUse = 24,
  kFieldHoursPerWeek = 25,

  kFieldSalesPrice = 26,
  kFieldQuantityOnHand = 27,
  kFieldInventoryAccount = 28,
  kFieldCostOfGoodsAccount = 29,
  kFieldTaxAgency = 30,
  kFieldIsUsedOnPurchTrans = 31,
  kFieldSubItems = 32,

  kFieldSalesTaxItem = 33,
  kFieldPurchaseTaxItem = 34,
  kFieldIsExempt = 35,

  kFieldItem = 38,
  kFieldSite = 39,
  kFieldCurrencyCode = 40,
  kFieldExchangeRate = 41,
  kFieldDone = 42,
  kFieldDueTime = 43,
  kFieldNextPayDate = 44,
  kFieldIsGroup = 45,
  kFieldStyleView = 46,
  kFieldStyleDeleted = 47,
  kFieldStyleLayout = 48,
};

struct DictEntryTag {
  int32_t GetFieldId() const { return fieldId; }
  VxEnumerations::DictDataType GetDataType() const { return dataType; }
  // For a text, the most that it can take with its NUL.
  int16_t GetDataSize() const { return dataSize; }
  VxEnumerations::DictDataSourceType GetDataSource() const { return dataSource; }
  // The list whose element the field names, or null.
  EdListTag* GetEdList() const { return EdListTypeToList(listType); }

  int32_t fieldId;
  VxEnumerations::DictDataType dataType;
  int16_t dataSize;
  VxEnumerations::DictDataSourceType dataSource = VxEnumerations::kSourceRecord;
  VxEnumerations::EdListTypeType listType = VxEnumerations::kNoList;
};

enum FieldUseQuery : int32_t { kUsedInAnyView = 3 };

// The two fields by which lists are filtered most, for one element, where a single load finds them.
struct ListIndexEntry {
  const char* name = nullptr;  // What GetDataPtr gives for kFieldName.
  uint32_t nameLength = 0;     // Up to its NUL.
  BalType balance;             // A copy of kFieldBalance, on a list that has that field; else zero.
};

// Field data is read-only, although filters and sort keys pass it on as void*. A text ends at its NUL, which
// may come before the field's size. The data is good until the list changes or the dictionary is next asked;
// while element data is pinned (ELBeginPinningElementData), a change of the list does not end it.
class VXTOOLS_IMPORT CElDictionary {
 public:
  using ComponentType = VxEnumerations::ComponentType;

  VxEnumerations::DictIdType GetDictId() const { return DictIdOf(m_list->type); }
  EdListTag* GetEdList() const { return m_list; }

  // Null for a field that the list does not have.
  DictEntryTag* GetDictEntry(ComponentType component, int32_t fieldId);

  // Whether the list has the field; for a custom field, whether it is in one of the list's in-use rows.
  bool FieldIsUsed(ComponentType component, int32_t fieldId, FieldUseQuery query);
  bool IsCalculatedField(ComponentType component, int32_t fieldId);
  // Whether it can be had without the element's record.
  bool IsFromMemoryField(ComponentType component, int32_t fieldId);

  // A field of the stored element. Null when there is no such element or field.
  void* GetDataPtr(int32_t recNum, ComponentType component, int32_t fieldId);
  // The index that the list renews whenever a record is replaced: every element's entry, by record number
  // from 1, where a null name marks a number without an element. Empty when the list cannot be read. The
  // entries are good while the list's changeCounter stays as it is. The names they point at stay readable
  // as field data does: until the list changes, or while element data is pinned, until the pin ends.
  std::span<const ListIndexEntry> GetIndex();
  // A field that the header holds. Null for any other. Without a header, the stored element's is taken.
  void* GetHeaderDataPtr(int32_t recNum, ComponentType component, int32_t fieldId,
                         const EdListItemHdrTag* header);

  // A field of a memory record that the caller holds, in two steps. The first answers null for a null record.
  // With `withCalculated`, calculated fields come from the stored element, if there is one.
  void* PrepareForGetDataPtrFromDisk(void* record, ComponentType /*component*/) const { return record; }
  void* GetDataPtrFromDisk(void* prepared, int32_t recNum, ComponentType component, int32_t fieldId,
                           bool withCalculated);

  // The name in a memory record as its element shows it: for an account, after the number that the
  // preferences show.
  Util::TString GetDataForPrimaryField(const void* record) const;

 protected:
  explicit CElDictionary(EdListTag* list) : m_list(list) {}
  ~CElDictionary() = default;

 private:
  EdListTag* m_list;
};

// Null for an id that no list has. A dictionary lives as long as the process.
VXTOOLS_IMPORT CElDictionary* GetElDictionary(VxEnumerations::DictIdType id);
