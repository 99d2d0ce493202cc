// Namebase's list criteria: which elements of one list a report or a filter selects.
#pragma once

#include <cstdint>

#include "vxtools/containers/bit_map.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

// The elements that the user has picked, as one bit for each record number.
using EdListSelTag = VBitMapTag;

// Selection codes. Of codes 1 and 2, the one that is not the list's selection stands for any element, as
// opposed to none. From kCritFirstGroup on come the list's groups (account criterion kinds, name types, item
// types), and from EdListCritHowMany on its elements, beginning with record number 1.
inline constexpr uint32_t kCritAll = 0;
inline constexpr uint32_t kCritSelection = 1;
inline constexpr uint32_t kCritPayItemSelection = 2;  // What the payroll items have in its place.
inline constexpr uint32_t kCritFirstGroup = 3;

// In an editable form `bits` is the selection of a selection code. In a criteria record or a filter it is
// the selected elements, whatever the code. Copying the structure does not copy them.
struct EdListCritTag {
  // The bits are compared by their address.
  bool operator==(const EdListCritTag&) const = default;

  uint32_t code = kCritAll;
  VBitMapTag* bits = nullptr;
  int8_t kind = 0;
  uint32_t flags = 0;
};

// Init makes it select everything and frees nothing; Free frees the bits first. Copy frees the target's and
// duplicates the source's; the two may be the same.
VXTOOLS_IMPORT void EdListCritInit(EdListCritTag* crit);
VXTOOLS_IMPORT void EdListCritFree(EdListCritTag* crit);
VXTOOLS_IMPORT void EdListCritCopy(EdListCritTag* target, const EdListCritTag* source);

// The code of record number 1. `view` is kWholeList, here and below.
VXTOOLS_IMPORT uint32_t EdListCritHowMany(const EdListTag* list, int16_t view);

// A new bit string, of the list's file count + 1 bits, of the elements that a code names by itself: all, a
// group or one. Null for a selection code.
VXTOOLS_IMPORT VBitMapTag* EdListSingleToBitString(EdListTag* list, uint32_t code);
// Makes `bits` hold the selection, as far as it reaches.
VXTOOLS_IMPORT void EdListSelHandleToBitString(EdListTag* list, int16_t view, const EdListSelTag* selection,
                                               VBitMapTag* bits);

// Makes the form criterion `result` select what both `a` and `b` do; it may be one of them. False when both
// restrict the list and no element is left.
VXTOOLS_IMPORT bool EdListCritAnd(EdListTag* list, int16_t view, EdListCritTag* result,
                                  const EdListCritTag* a, const EdListCritTag* b);
VXTOOLS_IMPORT bool PayItemEdListCritAnd(EdListTag* list, int16_t view, EdListCritTag* result,
                                         const EdListCritTag* a, const EdListCritTag* b);

// Converts a form's criterion: a selection becomes code 0 with bits, which `target` owns (free them with
// EdListCritFree). What `target` held is not freed. Every `mode` converts alike.
VXTOOLS_IMPORT void EdListCritEditToCrit(EdListCritTag* target, const EdListCritTag* form,
                                         VxEnumerations::EdListTypeType type, uint16_t mode);

// Whether the criterion selects the element; and whether it selects an ancestor at most `levels` above it.
VXTOOLS_IMPORT bool EdListCritIsRecNumIn(const EdListCritTag* crit, const CAbstractEdListElement* element,
                                         VxEnumerations::EdListTypeType type);
VXTOOLS_IMPORT bool EdListCritIsChildIn(EdListTag* list, uint16_t levels, const EdListCritTag* crit,
                                        const CAbstractEdListElement* element);
