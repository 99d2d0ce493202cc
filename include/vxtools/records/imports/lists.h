// Namebase's editable lists: accounts, names, items and the others.
//
// Each list has one descriptor for the life of the process, and shows the company file that is open; with
// none it is empty. Its elements are numbered from 1, and a number is never given out again. Every look-up by
// number takes constant time. For the user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/records/imports/feature_type.h"

class AnInternalUserID;
class CAbstractEdListElement;
class EdListInternalLock;
class EdListLock;
class EdListWriteLock;
struct EdListRecord;

namespace VxEnumerations {

// A list's type is also its id, and its number in the names of semaphores.
enum EdListTypeType : int32_t {
  kNoList = 0,
  kAccountList = 1,
  kNameList = 2,
  kItemList = 3,
  kClassList = 4,
  kTermList = 6,
  kShipMethodList = 7,
  kCustomerTypeList = 8,
  kVendorTypeList = 9,
  kMemoList = 10,
  kPayMethodList = 11,
  kMemorizedReportList = 13,
  kCustomStyleList = 17,
  kPayrollItemList = 18,
  kToDoList = 19,
  kJobTypeList = 20,
  kSalesRepList = 21,
  kPriceLevelList = 23,
  kSalesTaxCodeList = 24,
  kVehicleList = 26,
  kWorkersCompCodeList = 27,
  kBillingRateLevelList = 28,
  kPayScheduleList = 29,
  kUnitList = 30,
  kCurrencyList = 32,
  kExchangeRateList = 33,
  kListReviewList = 34,
  kSiteList = 35,
  kItemSiteList = 36,
  kPriceRuleList = 37,
};

}  // namespace VxEnumerations

// Every list id is below this.
inline constexpr int32_t kEdListIdLimit = 38;

// The number of an element that exists only for the moment and will never be stored. (0 is one that has not
// been stored yet.)
inline constexpr int32_t kTemporaryRecNum = 0x7FFFFC18;

// ---- Descriptors

// A company's custom fields: first those that names carry, then those of items.
inline constexpr int TOT_NAME_CUSTOM_FIELDS = 30;
inline constexpr int TOT_ITEM_CUSTOM_FIELDS = 15;
inline constexpr int TOT_CUSTOM_FIELDS_LABELS = TOT_NAME_CUSTOM_FIELDS + TOT_ITEM_CUSTOM_FIELDS;

// Which custom fields each view of a list shows, in order. Row 0 serves the items and holds positions from 0
// to 14; rows 1 to 3 serve customers, vendors and employees and hold positions from 0 to 29.
struct EdListCustomFieldBlock {
  static constexpr int kViews = 4;
  static constexpr int kRowLength = 40;
  static constexpr int16_t kFreeEntry = -1;
  static constexpr int kFieldsPerNameView = 12;

  // The entries of a row that count; what follows them may be stale. None for a view that has no row.
  std::span<const int16_t> Shown(int view) const {
    if (view < 0 || view >= kViews) return {};
    return std::span(inUse[view]).first(view == 0 ? TOT_ITEM_CUSTOM_FIELDS : kFieldsPerNameView);
  }

  int16_t inUse[kViews][kRowLength];
};

struct VXTOOLS_IMPORT EdListTag {
  enum Flag : uint32_t {
    kBeingSorted = 0x8,
    kChanged = 0x10,  // By this user, in a transaction that is still open.
    kHasElementLocks = 0x200,
  };

  // The highest record number that has been given out, and how many elements there are.
  int32_t GetFileCount() const;
  int32_t GetTotUsed() const;

  VxEnumerations::EdListTypeType type;
  uint32_t flags = 0;
  uint32_t changeCounter = 0;                      // Grows whenever what the list shows changes.
  EdListLock* listLock = nullptr;                  // Set and cleared by EdListLock.
  EdListCustomFieldBlock* customFields = nullptr;  // Only the names and the items have one.
};

// Null for a type or id that no list has.
VXTOOLS_IMPORT EdListTag* EdListTypeToList(VxEnumerations::EdListTypeType type);
VXTOOLS_IMPORT EdListTag* EdListListGetEdList(int32_t id);
// The id of the list with this name, such as "JobTypes" or "SalesTaxCodes"; else 0.
VXTOOLS_IMPORT int32_t EdListListGetID(const char* name);

// All the lists.
VXTOOLS_IMPORT EdListTag* const* EdListListGetHandle();
VXTOOLS_IMPORT int32_t EdListListHowMany();

// The highest record number that the list will ever give out.
VXTOOLS_IMPORT int32_t EdListGetMaxNumOfRecs(const EdListTag* list);

enum EdListRefreshType : int32_t { kRefreshFromFile = 3 };

// Reads what other users have changed. False when that fails; the list is then as it was.
VXTOOLS_IMPORT bool EdListRefreshList(EdListTag* list, EdListRefreshType how);

// ---- Headers

// The locks on one element. Namebase stores them here, and each clears its pointer when it ends.
struct EdListHeaderElementData {
  EdListWriteLock* writeLock = nullptr;
  EdListInternalLock* internalLock = nullptr;
  AnInternalUserID* internalLockOwner = nullptr;
};

// What a list keeps for each record number. It stays at its address until the company file is closed, even
// when its element is deleted.
struct EdListItemHdrTag {
  // 0 at the top.
  int32_t GetParent() const { return parent ? parent->recNum : 0; }
  int16_t GetSublevel() const {
    int16_t level = 0;
    for (const EdListItemHdrTag* above = parent; above; above = above->parent) ++level;
    return level;
  }

  int32_t recNum = 0;
  uint32_t version = 0;  // Differs after every change of the element.
  const EdListItemHdrTag* parent = nullptr;
  std::shared_ptr<const EdListRecord> record;  // Null when the element is gone.
  EdListHeaderElementData data;
};

// Null for a number that has not been given out. Record number 0 has header data, but no header.
VXTOOLS_IMPORT EdListItemHdrTag* EdListGetElementHeader(EdListTag* list, int32_t recNum);
VXTOOLS_IMPORT EdListHeaderElementData* EdListGetHeaderElementData(EdListTag* list, int32_t recNum);

// An element's place in the hierarchy: by `record`, its edited memory record, or as stored when that is null.
// Both are 0 at the top and for no element.
VXTOOLS_IMPORT int32_t EdListElementGetParent(EdListTag* list, int32_t recNum, const void* record);
VXTOOLS_IMPORT int16_t EdListElementGetSublevel(EdListTag* list, int32_t recNum, const void* record);

// ---- Element objects

// A new object of the list's element class, which the caller deletes. Null without a list or without memory.
VXTOOLS_IMPORT CAbstractEdListElement* EdListInstantiateClass(EdListTag* list, int32_t recNum,
                                                              FeatureType feature);

// The same from the list's stock of spare objects, so that nothing is allocated. Loans may overlap.
VXTOOLS_IMPORT void EdListLendTheCElement(EdListTag* list, CAbstractEdListElement** element, int32_t recNum);
VXTOOLS_IMPORT void EdListReturnTheCElement(EdListTag* list, CAbstractEdListElement* element);

// A loan for a scope.
class LentElement {
 public:
  LentElement(EdListTag* list, int32_t recNum) : m_list(list) {
    EdListLendTheCElement(list, &m_element, recNum);
  }
  LentElement(const LentElement&) = delete;
  LentElement& operator=(const LentElement&) = delete;
  ~LentElement() { EdListReturnTheCElement(m_list, m_element); }

  CAbstractEdListElement& operator*() const { return *m_element; }
  CAbstractEdListElement* operator->() const { return m_element; }

 private:
  EdListTag* m_list;
  CAbstractEdListElement* m_element = nullptr;
};

// ---- View order: every parent directly before its descendants, and siblings as they were added.

// The element at a position, counted from 1; 0 beyond either end.
VXTOOLS_IMPORT int32_t EdListGetRecNumAt(EdListTag* list, int32_t position);

// Any other view shows the elements whose type code is one less: 1 to 3 are customers, vendors and employees.
inline constexpr int16_t kWholeList = 0;

enum EdListHideType : int32_t { kHideNothing = 0, kHideInactive = 1 };

//   EdListViewIter accounts(GetAccntListPtr());
//   CAccnt account;
//   for (accounts.First(account); account.IsValid(); accounts.Next(account)) ...
//
// The list may be changed meanwhile: the walk keeps the order that First found, and passes over what is gone.
class VXTOOLS_IMPORT EdListViewIter {
 public:
  explicit EdListViewIter(EdListTag* list, int16_t view = kWholeList, EdListHideType hide = kHideNothing)
      : m_list(list), m_view(view), m_hide(hide) {}

  // Load `element`, which must be of this list, and answer whether it is valid. At the end it is not.
  bool First(CAbstractEdListElement& element);
  bool Next(CAbstractEdListElement& element);

 private:
  EdListTag* m_list;
  int16_t m_view;
  EdListHideType m_hide;
  std::shared_ptr<const std::vector<int32_t>> m_order;
  size_t m_next = 0;
};
