/*
 * Searches and sorts arrays of record numbers by loading the records into reused elements and
 * handing these to a comparator. Comparators take no mode or flavor as arguments but read shared
 * state, so it has to be set before the first comparison: the searches open a SearchScope for the
 * mode, and a sort sets the flavor through RunningSort. ELQSort first offers the work to the
 * database and sorts in memory only if that declines.
 */
#include "vxtools/lists/sorting/element_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "containers/binary_search.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/lists/imports/storenames.h"
#include "vxtools/lists/sorting/element_comparators.h"
#include "vxtools/records/imports/list_element.h"

namespace {

// Ends `text` at its first `separator`, and answers what followed it. Null when there is none.
char* SplitAt(char* text, char separator) {
  char* const found = std::strchr(text, separator);
  if (!found) return nullptr;
  *found = '\0';
  return found + 1;
}

// The number decides and the name only breaks a tie. A level without a number comes before one
// with a number, and two without are compared as whole texts. Both buffers are cut at the
// separator, so they must be writable copies.
int CompareNumberedLevels(char* a, char* b) {
  const char* const nameA = SplitAt(a, kAccountNumberSeparator);
  const char* const nameB = SplitAt(b, kAccountNumberSeparator);
  if (!nameA != !nameB) return nameA ? 1 : -1;
  const int order = SearchStrCompare(a, b);
  return order != 0 || !nameA ? order : SearchStrCompare(nameA, nameB);
}

// A borrowed element into which one record after another is loaded.
class ScratchElement {
 public:
  explicit ScratchElement(EdListTag* list) : m_element(list, 0) { m_element->SetIsOKForClear(true); }
  ~ScratchElement() { m_element->SetIsOKForClear(false); }

  bool Holds(int32_t recNum) const { return m_element->GetRecNum() == recNum; }

  // The same element is handed out each time, so loading another record changes what an earlier
  // pointer shows. Comparing two records therefore takes two ScratchElements.
  const CAbstractEdListElement* Load(int32_t recNum) {
    if (!Holds(recNum)) m_element->ClearElementForReUse(recNum);
    return &*m_element;
  }

 private:
  LentElement m_element;
};

// Null when no sort is running; ELQSort uses it to recognise a call made from within a sort by the
// same comparator.
constinit ElementCompareFunc runningComparator = nullptr;

// The order of one ELQSort, and the marks that say so for as long as it runs.
class RunningSort final : public ItemOrder {
 public:
  RunningSort(EdListTag* list, ElementCompareFunc compare, SearchFlavorType flavor)
      : m_list(list),
        m_wasBeingSorted(list->flags & EdListTag::kBeingSorted),
        m_outerComparator(std::exchange(runningComparator, compare)),
        m_outerFlavor(m_outerComparator ? *GetSearchFlavor() : kSearchByMainKey),
        m_compare(compare),
        m_first(list),
        m_second(list) {
    list->flags |= EdListTag::kBeingSorted;
    SetSearchFlavor(flavor);
  }

  ~RunningSort() {
    // The outermost sort leaves kSearchByMainKey behind, while a nested one hands the outer sort
    // its own flavor back.
    SetSearchFlavor(m_outerFlavor);
    // When an outer sort of the same list set the mark, it is left for that one to clear.
    if (!m_wasBeingSorted) m_list->flags &= ~EdListTag::kBeingSorted;
    runningComparator = m_outerComparator;
  }

  // Swaps the two elements, not the arguments, so the sign of the answer holds. After comparing 3
  // with 7, m_second holds 7; comparing 7 with 5 next then loads only 5, into m_first.
  int Compare(const void* a, const void* b) override {
    const int32_t first = *static_cast<const int32_t*>(a), second = *static_cast<const int32_t*>(b);
    // The pivot stays loaded, whichever side it is on.
    if (m_second.Holds(first) || m_first.Holds(second))
      return m_compare(m_second.Load(first), m_first.Load(second));
    return m_compare(m_first.Load(first), m_second.Load(second));
  }

 private:
  EdListTag* const m_list;
  const bool m_wasBeingSorted;
  // Must stay declared before m_outerFlavor, whose initializer reads it, since members are
  // initialized in the order of declaration.
  const ElementCompareFunc m_outerComparator;
  const SearchFlavorType m_outerFlavor;
  const ElementCompareFunc m_compare;
  ScratchElement m_first, m_second;
};

// False means that nothing was sorted here and the caller has to do it: there is no file manager,
// it is of the indexed file kind, the comparator has no shortcut, or SQLSort declined.
bool SortInDatabase(int32_t* ids, int32_t count, ElementCompareFunc compare) {
  static constexpr std::pair<ElementCompareFunc, StorenamesSQLSort::SQLSortCompareType> kShortcuts[] = {
      {ItemNameCompare, StorenamesSQLSort::kItemsByName},
      {NameNameCompare, StorenamesSQLSort::kNamesByName},
      {ANameCompare, StorenamesSQLSort::kAccountsByName},
  };

  DBMgr::IFileManager* file = DBMgr::DBManager::GetActiveFileMgr();
  if (!file || file->GetKind() == DBMgr::kIndexedFile) return false;
  return std::ranges::any_of(kShortcuts, [&](const auto& shortcut) {
    return shortcut.first == compare && StorenamesSQLSort::SQLSort(ids, count, shortcut.second);
  });
}

}  // namespace

int SearchStrCompare(const char* a, const char* b) { return StrCompare(a, b, *GetSearchMode()); }

int SearchQualifiedStrCompare(const char* a, const char* b, bool accountNumbers) {
  // In this mode the key ranks after whatever it is compared with, so the names need not be looked
  // at.
  if (*GetSearchMode() == kSearchPlaceAfter) return 1;
  // Names of a single level need no splitting, which saves the two copies.
  if (!accountNumbers && !std::strchr(a, kLevelSeparator) && !std::strchr(b, kLevelSeparator))
    return SearchStrCompare(a, b);

  // SplitAt writes terminators into the text, so it has to work on copies.
  std::string copyA = a, copyB = b;
  char* restA = copyA.data();
  char* restB = copyB.data();
  while (restA && restB) {
    char* const levelA = std::exchange(restA, SplitAt(restA, kLevelSeparator));
    char* const levelB = std::exchange(restB, SplitAt(restB, kLevelSeparator));
    const int order =
        accountNumbers ? CompareNumberedLevels(levelA, levelB) : SearchStrCompare(levelA, levelB);
    if (order != 0) return order;
  }
  // One name ran out while the levels so far were equal, and the shorter goes first: a parent
  // "Car" comes before its child "Door" under "Car", for which restA is still set and the answer
  // is 1.
  return restA ? 1 : restB ? -1 : 0;
}

int DoELSearchCompare(const CAbstractEdListElement* a, const CAbstractEdListElement* b,
                      ElementCompareFunc compare, SearchModeType mode, SearchFlavorType flavor) {
  const SearchScope scope(mode);
  SetSearchFlavor(flavor);
  return compare(a, b);
}

int32_t* ELBSearch(const CAbstractEdListElement* key, const int32_t* ids, int32_t count,
                   ElementCompareFunc compare, SearchModeType mode, SearchFlavorType flavor) {
  const SearchScope scope(mode);
  // An empty array answers null even in the modes that ask for a place, so the caller must handle
  // the first insertion itself.
  if (count <= 0) return nullptr;

  ScratchElement probe(key->GetEdList());
  // The key is always the left side, so a positive order means that it belongs further on. One
  // probe is enough because the key itself is never reloaded.
  const auto compareKeyWith = [&](uint32_t i) { return compare(key, probe.Load(ids[i])); };
  const auto [outcome, index] = BinarySearch(count, flavor, compareKeyWith);

  int32_t* const place = const_cast<int32_t*>(ids) + index;
  if (outcome == SearchResult::kFound) return place;
  if (mode != kSearchFindOrPlace && mode != kSearchPlaceAfter) return nullptr;
  // The place can be ids + count, one past the last id, so a caller in a placing mode must check
  // before reading through it.
  if (outcome == SearchResult::kNoMainKey || place == ids + count) return place;
  return flavor == kSearchByPosition && compareKeyWith(index) < 0 ? place : place - 1;
}

void ELQSort(EdListTag* list, int32_t* ids, int32_t count, ElementCompareFunc compare,
             SearchFlavorType flavor) {
  // A nested call with the comparator that is already sorting returns with the ids as they were,
  // unless the database sorted them. Sorting by a different comparator may nest.
  if (SortInDatabase(ids, count, compare) || runningComparator == compare) return;
  RunningSort order(list, compare, flavor);
  // A negative count is treated as an empty array.
  hqsort(ids, std::max(count, 0), sizeof *ids, nullptr, &order);
}
