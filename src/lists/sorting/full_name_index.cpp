/*
 * Ranks the elements of a list by collated qualified name, so that two names can be compared by
 * subtracting integers. A build walks the list once, sorts the positions and stores the ranks by
 * record number, kept per list type beside the list's change counter. BuildSortedIndex accepts
 * whatever index is already there; RebuildSortedIndex first drops one that the list has outgrown.
 */
#include "vxtools/lists/sorting/full_name_index.h"

#include <memory>
#include <numeric>

#include "vxtools/containers/quicksort.h"
#include "vxtools/core/collation.h"
#include "vxtools/records/imports/list_element.h"

namespace {

constexpr int32_t kNoRank = -1;

bool CanBeIndexed(const EdListTag* list) { return list->type >= 0 && list->type < kEdListIdLimit; }

// The elements of a list with their names, in view order; and the order of their positions by name.
struct NamedElements final : ItemOrder {
  struct Named {
    int32_t recNum;
    Util::TString name;
  };

  int Compare(const void* a, const void* b) override {
    const int32_t first = *static_cast<const int32_t*>(a), second = *static_cast<const int32_t*>(b);
    const int order = GlueCompare(elements[first].name.c_str(), elements[second].name.c_str());
    // Equal names keep their view order, so two different positions never tie. Both are
    // non-negative, so the subtraction cannot overflow.
    return order != 0 ? order : first - second;
  }

  std::vector<Named> elements;
};

std::vector<int32_t> RankByName(EdListTag* list, CAbstractEdListElement& element) {
  NamedElements named;
  EdListViewIter walk(list);
  for (walk.First(element); element.IsValid(); walk.Next(element))
    named.elements.push_back({element.GetRecNum(), element.GetQualifiedName()});

  std::vector<int32_t> positions(named.elements.size());
  std::iota(positions.begin(), positions.end(), 0);
  hqsort(positions.data(), static_cast<uint32_t>(positions.size()), sizeof(int32_t), nullptr, &named);

  // Records that the walk did not meet keep kNoRank. With names B, A, C in records 5, 7, 9 the
  // positions sort to 1, 0, 2, so record 7 gets rank 0, record 5 gets 1 and record 9 gets 2.
  std::vector<int32_t> ranks(list->GetFileCount() + 1, kNoRank);
  for (int32_t rank = 0; const int32_t position : positions) ranks[named.elements[position].recNum] = rank++;
  return ranks;
}

}  // namespace

bool CEDListFullNameSort::HasSortedIndex(const EdListTag* list) const {
  return CanBeIndexed(list) && !m_indexes[list->type].rankByRecNum.empty();
}

bool CEDListFullNameSort::BuildSortedIndex(EdListTag* list) {
  if (HasSortedIndex(list)) return true;
  if (!CanBeIndexed(list) || list->GetFileCount() == 0) return false;
  const std::unique_ptr<CAbstractEdListElement> element(EdListInstantiateClass(list, 0, kFeatureBrowse));
  if (!element) return false;

  m_indexes[list->type] = {RankByName(list, *element), list->changeCounter};
  return true;
}

bool CEDListFullNameSort::RebuildSortedIndex(EdListTag* list) {
  if (!CanBeIndexed(list)) return false;
  Index& index = m_indexes[list->type];
  // The flag forces a new build even when the counters agree.
  if ((list->flags & EdListTag::kChanged) || index.changeCounter != list->changeCounter) index = {};
  return BuildSortedIndex(list);
}

int CEDListFullNameSort::Compare(EdListTag* list, int32_t a, int32_t b) {
  return RebuildSortedIndex(list) ? SortedValue(list, a) - SortedValue(list, b) : 0;
}

// The list type is used as a subscript unchecked, so the list must have passed CanBeIndexed. An
// unranked record yields -1 and so sorts before rank 0.
int32_t CEDListFullNameSort::SortedValue(const EdListTag* list, int32_t recNum) const {
  const std::vector<int32_t>& ranks = m_indexes[list->type].rankByRecNum;
  return recNum >= 0 && recNum < std::ssize(ranks) ? ranks[recNum] : kNoRank;
}
