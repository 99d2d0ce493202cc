#include "vxtools/lists/imports/list_views.h"

#include "namebase/list.h"

namespace {

bool FetchItem(const ElfListInternalType& view, int32_t recNum, ElfListItemType*& item) {
  item = recNum >= 0 && recNum < std::ssize(view.itemsByRecNum) ? view.itemsByRecNum[recNum] : nullptr;
  return item != nullptr;
}

}  // namespace

int FlaggedIndexPositionCompare(EdListTag* list, const ElfListItemType* a, const ElfListItemType* b) {
  const int32_t first = Namebase::AsList(list).PositionOf(a->recNum);
  const int32_t second = Namebase::AsList(list).PositionOf(b->recNum);
  return (first > second) - (first < second);
}

bool ElfListGetItemPtrs(ElfListInternalType* view, int32_t recNumA, ElfListItemType** a, bool fetchA,
                        int32_t recNumB, ElfListItemType** b, bool fetchB) {
  const bool hasA = !fetchA || FetchItem(*view, recNumA, *a);
  const bool hasB = !fetchB || FetchItem(*view, recNumB, *b);
  return hasA && hasB;
}
