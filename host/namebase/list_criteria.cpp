#include "vxtools/lists/imports/list_criteria.h"

#include <algorithm>

#include "namebase/list.h"
#include "vxbasekit/memory.h"
#include "vxtools/lists/criteria/account_groups.h"
#include "vxtools/lists/criteria/account_kinds.h"
#include "vxtools/lists/imports/items.h"

using namespace VxEnumerations;
using Namebase::AsList;
using Namebase::List;

namespace {

uint32_t GroupCount(EdListTypeType type) {
  switch (type) {
    case kAccountList: return kAccntCritTypeCount;
    case kNameList: return kTaxAgencyNames + 1;
    case kItemList: return ITEM_ANY_TAX + 1;
    default: return 0;
  }
}

uint32_t FirstElementCode(EdListTypeType type) { return kCritFirstGroup + GroupCount(type); }

bool IsInGroup(EdListTypeType type, int32_t typeCode, int32_t group) {
  switch (type) {
    case kAccountList:
      return DoAccntTypesMatch(typeCode, AccntCritTypeToAccntType(static_cast<AccntCritTypeType>(group)));
    case kNameList: return DoNameTypesMatch(typeCode, group);
    default: return DoItemTypesMatch(typeCode, group);
  }
}

uint32_t SelectionCode(EdListTypeType type) {
  return type == kPayrollItemList ? kCritPayItemSelection : kCritSelection;
}

bool Restricts(const EdListCritTag& crit) { return crit.code != kCritAll || crit.bits; }

// `record` is null for an element that does not exist.
bool Selects(const EdListCritTag& crit, EdListTypeType type, int32_t recNum, const EdListRecord* record) {
  if (crit.bits) return GetBitN(crit.bits, recNum);
  if (crit.code == kCritAll) return true;
  if (crit.code < kCritFirstGroup) return record && crit.code != SelectionCode(type);
  if (crit.code >= FirstElementCode(type)) return int64_t{crit.code} - FirstElementCode(type) + 1 == recNum;
  return record && IsInGroup(type, record->type, static_cast<int32_t>(crit.code - kCritFirstGroup));
}

template <class Test>
VBitMapTag* BitsOfElements(List& list, Test test) {
  VBitMapTag* bits = InitBitMap(list.FileCount() + 1);
  for (const int32_t recNum : *list.ViewOrder()) {
    if (test(recNum, list.RecordOf(recNum))) SetBitN(bits, recNum);
  }
  return bits;
}

EdListCritTag Duplicate(EdListCritTag crit) {
  if (crit.bits) crit.bits = BitMapCopy(crit.bits);
  return crit;
}

void Replace(EdListCritTag* target, const EdListCritTag& value) {
  EdListCritFree(target);
  *target = value;
}

// A copy of an account criterion, in which a kind that stands for a group has become a selection.
EdListCritTag WithGroupSelected(const EdListCritTag& crit) {
  VBitMapTag* group = CreateAccntGroupBits(crit.kind);
  return group ? EdListCritTag{.code = kCritSelection, .bits = group, .flags = crit.flags} : Duplicate(crit);
}

bool Intersect(EdListTag* list, EdListCritTag* result, const EdListCritTag& a, const EdListCritTag& b) {
  const bool areAlike = a.code == b.code && !a.bits && !b.bits;
  const bool oneDecides = areAlike || !Restricts(a) || !Restricts(b);
  EdListCritTag both = {.code = SelectionCode(list->type)};
  if (oneDecides) {
    both = Duplicate(Restricts(a) ? a : b);
  } else {
    both.bits = BitsOfElements(AsList(list), [&](int32_t recNum, const EdListRecord* record) {
      return Selects(a, list->type, recNum, record) && Selects(b, list->type, recNum, record);
    });
  }

  // Only the search knows what a kind means, so two different ones cannot both be kept.
  const bool kindsAgree = a.kind == b.kind || a.kind == 0 || b.kind == 0;
  both.kind = a.kind != 0 ? a.kind : b.kind;
  both.flags = a.flags | b.flags;
  Replace(result, both);
  return kindsAgree && (oneDecides || CountBitsInMap(both.bits) > 0);
}

}  // namespace

void EdListCritInit(EdListCritTag* crit) { *crit = {}; }

void EdListCritFree(EdListCritTag* crit) {
  Util::GetMemoryManager().Free(crit->bits);
  EdListCritInit(crit);
}

void EdListCritCopy(EdListCritTag* target, const EdListCritTag* source) {
  Replace(target, Duplicate(*source));
}

uint32_t EdListCritHowMany(const EdListTag* list, int16_t) { return FirstElementCode(list->type); }

VBitMapTag* EdListSingleToBitString(EdListTag* list, uint32_t code) {
  if (code == SelectionCode(list->type)) return nullptr;
  return BitsOfElements(AsList(list), [&](int32_t recNum, const EdListRecord* record) {
    return Selects({.code = code}, list->type, recNum, record);
  });
}

void EdListSelHandleToBitString(EdListTag*, int16_t, const EdListSelTag* selection, VBitMapTag* bits) {
  if (selection) {
    BitMapAnd(bits, selection, selection);
  } else {
    ClearBitMap(bits);
  }
}

bool EdListCritAnd(EdListTag* list, int16_t, EdListCritTag* result, const EdListCritTag* a,
                   const EdListCritTag* b) {
  const auto narrows = [](const EdListCritTag& crit) { return Restricts(crit) || crit.kind != 0; };
  if (list->type != kAccountList || a->kind == b->kind || !narrows(*a) || !narrows(*b)) {
    return Intersect(list, result, *a, *b);
  }

  // Left to the search, a group of accounts would take the place of whatever else is selected.
  EdListCritTag first = WithGroupSelected(*a), second = WithGroupSelected(*b);
  const bool anyIsLeft = Intersect(list, result, first, second);
  EdListCritFree(&first);
  EdListCritFree(&second);
  return anyIsLeft;
}

bool PayItemEdListCritAnd(EdListTag* list, int16_t view, EdListCritTag* result, const EdListCritTag* a,
                          const EdListCritTag* b) {
  return EdListCritAnd(list, view, result, a, b);
}

void EdListCritEditToCrit(EdListCritTag* target, const EdListCritTag* form, EdListTypeType type, uint16_t) {
  *target = Duplicate(*form);
  if (target->code != SelectionCode(type)) return;
  target->code = kCritAll;
  if (!target->bits) target->bits = InitBitMap(0);
}

bool EdListCritIsRecNumIn(const EdListCritTag* crit, const CAbstractEdListElement* element,
                          EdListTypeType type) {
  return Selects(*crit, type, element->GetRecNum(), element->IsValid() ? &element->Record() : nullptr);
}

bool EdListCritIsChildIn(EdListTag* list, uint16_t levels, const EdListCritTag* crit,
                         const CAbstractEdListElement* element) {
  const EdListItemHdrTag* above = AsList(list).Header(element->GetParent());
  for (; above && levels > 0; above = above->parent, --levels) {
    if (Selects(*crit, list->type, above->recNum, above->record.get())) return true;
  }
  return false;
}
