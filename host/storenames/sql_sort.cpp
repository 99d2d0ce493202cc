/*
 * Sorts an array of record numbers in place by the names in their list. The sort keys are gathered
 * into rows first, so an unknown record number returns false before the array has been touched.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "namebase/list.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/core/collation.h"
#include "vxtools/lists/imports/storenames.h"

using namespace VxEnumerations;

namespace {

struct Row {
  // Borrowed from the record, which must stay unchanged during the sort.
  const char* name;
  bool sortsLast;
  int32_t type;
  int32_t position;
  int32_t recNum;
};

int CompareRows(const void* first, const void* second) {
  const Row& a = *static_cast<const Row*>(first);
  const Row& b = *static_cast<const Row*>(second);
  if (a.sortsLast != b.sortsLast) return a.sortsLast ? 1 : -1;
  if (const int order = GlueCompare(a.name, b.name)) return order;
  if (a.type != b.type) return a.type > b.type ? 1 : -1;
  // The position settles what is still equal, so the result does not depend on the sort keeping
  // equal rows in order.
  return a.position - b.position;
}

}  // namespace

// The reference host has no server to send the work to, but has the whole list at hand.
bool StorenamesSQLSort::SQLSort(int32_t* ids, int32_t count, SQLSortCompareType type) {
  // Any other sort type means the account list.
  Namebase::List& list = Namebase::AsList(EdListTypeToList(type == kItemsByName   ? kItemList
                                                           : type == kNamesByName ? kNameList
                                                                                  : kAccountList));

  std::vector<Row> rows;
  // A negative count is taken as an empty array.
  for (const int32_t recNum : std::span(ids, std::max(count, 0))) {
    const EdListRecord* record = list.RecordOf(recNum);
    if (!record) return false;
    rows.push_back({record->name.c_str(), record->sortsLast, record->type, list.PositionOf(recNum), recNum});
  }
  hqsort(rows.data(), static_cast<uint32_t>(rows.size()), sizeof(Row), CompareRows, nullptr);
  std::ranges::transform(rows, ids, &Row::recNum);
  return true;
}
