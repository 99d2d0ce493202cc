// The items of Namebase's list views, as a sort bag sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

struct ElfListInternalType;

// One element in a view. Its key area, which is not aligned, follows in the same block.
struct ElfListItemType {
  int32_t recNum = 0;
  int16_t keyOffset = 0;  // Of the key area, from the start of the item.
  int16_t sublevel = 0;   // The element's when the key was built.
  ElfListInternalType* view = nullptr;
  int32_t keyRecNum = 0;  // The element whose key was last built into the item.
};

struct ElfListInternalType {
  bool keysAreCached = false;                   // What a built key holds may be trusted.
  std::vector<ElfListItemType*> itemsByRecNum;  // Null where the view does not show the element.
};

// Where a key is built from: an edited memory record, or else a header, or else the stored element.
struct ElfListKeyDataType {
  void* record = nullptr;
  EdListItemHdrTag* header = nullptr;
};

// Orders two items by their elements' positions in view order.
VXTOOLS_IMPORT int FlaggedIndexPositionCompare(EdListTag* list, const ElfListItemType* a,
                                               const ElfListItemType* b);

// Points `*a` at the item of `recNumA` if `fetchA`, and `*b` likewise. False when one is not in the view; its
// pointer is then null.
VXTOOLS_IMPORT bool ElfListGetItemPtrs(ElfListInternalType* view, int32_t recNumA, ElfListItemType** a,
                                       bool fetchA, int32_t recNumB, ElfListItemType** b, bool fetchB);
