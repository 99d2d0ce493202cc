/*
 * Answers questions about criteria without changing them, both for the finished record (TCritType)
 * and for the editable form (TCritEditTag). Two functions ask whether a change in a list touches
 * the criteria; they walk kListSlots and read each slot at its record or form position. The
 * questions about account and name types go through LetsIn, which sorts a code into a selection, a
 * single element or a group. The last one asks whether the names are narrowed in some way,
 * directly or through a name type.
 */
#include "vxtools/lists/criteria/criteria_questions.h"

#include <algorithm>

#include "lists/criteria/list_slots.h"
#include "vxtools/lists/criteria/account_kinds.h"
#include "vxtools/lists/criteria/criteria_search.h"
#include "vxtools/lists/imports/items.h"

namespace {

using namespace VxEnumerations;

// An item criterion of kind 2, 9 or 10 picks items by type, so it can change its result without
// naming an item. A change from ITEM_PART to some third type counts, while one between two types
// that are neither part nor assembly does not.
bool IsConcernedByTypeChange(const EdListCritTag& items, char oldType, char newType) {
  const auto matters = [](char type) { return type == ITEM_ASSEMBLY || type == ITEM_PART; };
  const bool goesByType = items.kind == 2 || items.kind == 9 || items.kind == 10;
  return goesByType && oldType != newType && (matters(oldType) || matters(newType));
}

template <class Element, class Test>
bool AnySelected(EdListTag* list, const EdListSelTag* selection, Test test) {
  // The bits are indexed by record number, and LetsIn numbers elements from 1, hence one bit more
  // than the file count.
  const Util::Block<VBitMapTag> bits(InitBitMap(list->GetFileCount() + 1));
  EdListSelHandleToBitString(list, kWholeList, selection, bits.get());

  EdListViewIter elements(list);
  Element element;
  for (elements.First(element); element.IsValid(); elements.Next(element)) {
    if (GetBitN(bits.get(), element.GetRecNum()) && test(element)) return true;
  }
  return false;
}

// Puts the elements that a criterion names to one test, or the group that it names to the other.
template <class Element, class ElementTest, class GroupTest>
bool LetsIn(const EdListCritTag& crit, ElementTest elementMatches, GroupTest groupMatches) {
  EdListTag* list = EdListTypeToList(Element::kListType);
  // This must come first, because the comparison below would take the selection code for an
  // element or a group.
  if (crit.code == kCritSelection) return AnySelected<Element>(list, crit.bits, elementMatches);

  // Codes from this count upwards name one element. If it is 100, code 100 is record 1 and code
  // 104 is record 5.
  const uint32_t firstElement = EdListCritHowMany(list, kWholeList);
  return crit.code >= firstElement
             ? elementMatches(Element(static_cast<int32_t>(crit.code - firstElement + 1)))
             : groupMatches(static_cast<int32_t>(crit.code - kCritFirstGroup));
}

bool LetsInAccountType(const EdListCritTag& crit, uint16_t type) {
  // LetsIn has no case for kCritAll and would read it as a group, so it is settled here.
  if (crit.code == kCritAll) return type != kNonPostingAccount;
  return LetsIn<CAccnt>(
      crit, [type](const CAccnt& account) { return DoAccntTypesMatch(account.GetType(), type); },
      [type](int32_t kind) {
        return DoAccntCritTypesMatch(AccntCritTypeToAccntType(static_cast<AccntCritTypeType>(kind)), type);
      });
}

bool Restricts(const EdListCritTag& crit) {
  // The code alone does not tell, since ExpandEdListCritToBits sets it back to kCritAll once the
  // bits carry the restriction.
  return crit.code != kCritAll || crit.bits || (crit.flags & (kCritKeepCode | kCritRestrictingFlags)) != 0;
}

}  // namespace

bool CritUsesEdList(const TCritType* crit, EdListTypeType list, char oldType, char newType) {
  const auto uses = [&](const ListSlot& slot) {
    return slot.list == list && !slot.Is(ListSlot::kNameType) &&
           crit->listCrit[slot.inRecord].code != kCritAll;
  };
  return std::ranges::any_of(kListSlots, uses) ||
         (list == kItemList && IsConcernedByTypeChange(crit->listCrit[CritSlot::kItems], oldType, newType));
}

bool CritEditUsesEdList(const TCritEditTag* form, EdListTypeType list, char oldType, char newType) {
  const auto uses = [&](const ListSlot& slot) {
    // Unlike in the record, a name-type slot counts here for its own list and for the names that
    // it restricts.
    return (slot.list == list || (list == kNameList && slot.Is(ListSlot::kNameType))) &&
           form->listCrit[slot.inForm].code != kCritAll;
  };
  return std::ranges::any_of(kListSlots, uses) ||
         (list == kItemList &&
          IsConcernedByTypeChange(form->listCrit[CritEditSlot::kItems], oldType, newType));
}

bool AccntCritInCrit(const TCritEditTag* form, uint16_t accountType) {
  return LetsInAccountType(form->listCrit[CritEditSlot::kAccounts], accountType);
}

bool SourceAccntCritInCrit(const TCritEditTag* form, uint16_t accountType) {
  return LetsInAccountType(form->listCrit[CritEditSlot::kSourceAccounts], accountType);
}

bool NameCritInCrit(const TCritEditTag* form, int nameType) {
  const EdListCritTag& crit = form->listCrit[CritEditSlot::kNames];
  if (crit.code == kCritAll) return true;
  // A group of names is numbered like the name type, so the two are compared directly.
  return LetsIn<CName>(
      crit, [nameType](const CName& name) { return name.GetType() == nameType; },
      [nameType](int32_t group) { return group == nameType; });
}

bool TCritDupSourceNameRequired(const TCritType* crit) {
  if (crit->sourceNameMode == kNoDupSourceName) return false;

  const EdListCritTag& names = crit->listCrit[CritSlot::kNames];
  return Restricts(names) || names.kind != 0 || std::ranges::any_of(kListSlots, [crit](const ListSlot& slot) {
           return slot.Is(ListSlot::kNameType) && Restricts(crit->listCrit[slot.inRecord]);
         });
}
