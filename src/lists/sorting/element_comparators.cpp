/*
 * Builds the orders of the various lists by chaining small keys with By, where a later key counts
 * only if all the earlier ones tie. The text keys compare through SearchStrCompare and its
 * qualified form, which follow the current search mode, while Kind and Position follow the current
 * search flavor. A comparator's answer thus depends on that shared state, which the search and
 * sort functions set up before they call it.
 */
#include "vxtools/lists/sorting/element_comparators.h"

#include "lists/sorting/type_orders.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/sorting/element_search.h"
#include "vxtools/records/imports/custom_styles.h"

namespace {

using Element = const CAbstractEdListElement*;

// The first key that tells the two apart.
template <ElementCompareFunc... Keys>
int By(Element a, Element b) {
  // The fold over || stops at the first key that is not 0, so costly keys such as qualified names
  // are worked out only on a tie. The answer is 0 only when each key ties.
  int order = 0;
  (void)(((order = Keys(a, b)) != 0) || ...);
  return order;
}

// Comparing instead of subtracting cannot overflow: for -2147483648 and 1 this gives 0 - 1 = -1,
// where the difference would not fit an int.
int Ascending(auto a, auto b) { return (a > b) - (a < b); }

template <class Record>
const Record& RecordOf(Element element) {
  // The cast is unchecked, so a key that names a Record may be used only on elements of a list
  // that holds that type.
  return static_cast<const Record&>(element->Record());
}

// ---- The keys

template <class Record, auto Member>
int Field(Element a, Element b) {
  return Ascending(RecordOf<Record>(a).*Member, RecordOf<Record>(b).*Member);
}

// Lets a key count only for the two finer flavors. Under any other flavor it ties, so a search by
// main key treats equal names as a match whatever their kind.
template <ElementCompareFunc Key>
int Kind(Element a, Element b) {
  const SearchFlavorType flavor = *GetSearchFlavor();
  return flavor == kSearchByKind || flavor == kSearchByPosition ? Key(a, b) : 0;
}

// The last resort for elements alike in all else. An invalid element or a position below 1 ties,
// because it has no place in the index to compare.
int Position(Element a, Element b) {
  if (*GetSearchFlavor() != kSearchByPosition || !a->IsValid() || !b->IsValid()) return 0;
  const int32_t first = a->GetIndexPosition(), second = b->GetIndexPosition();
  return first >= 1 && second >= 1 ? Ascending(first, second) : 0;
}

// Put ahead of the other keys, this sends an element marked to sort last behind one that is not,
// whatever their names or types.
int Last(Element a, Element b) { return a->SortsLast() ? 1 : b->SortsLast() ? -1 : 0; }

int Name(Element a, Element b) { return SearchStrCompare(a->GetName(), b->GetName()); }

int QualifiedName(Element a, Element b) {
  return SearchQualifiedStrCompare(a->GetQualifiedName().c_str(), b->GetQualifiedName().c_str());
}

int TypeCode(Element a, Element b) { return Ascending(a->GetTypeCode(), b->GetTypeCode()); }

int TypeOfAccount(Element a, Element b) { return CompareAccountTypes(a->GetTypeCode(), b->GetTypeCode()); }

int TypeOfItem(Element a, Element b) { return CompareItemTypes(a->GetTypeCode(), b->GetTypeCode()); }

int TypeOfName(Element a, Element b) { return CompareNameTypes(a->GetTypeCode(), b->GetTypeCode()); }

int Number(Element a, Element b) {
  return SearchStrCompare(RecordOf<AccntType>(a).number.c_str(), RecordOf<AccntType>(b).number.c_str());
}

// Ties when account numbers are turned off, which leaves the order to the name that follows in the
// chain.
int NumberIfUsed(Element a, Element b) { return PreferencesOrDefaults().GetUseANumbers() ? Number(a, b) : 0; }

// With all its levels, even when the user sees only the lowest.
Util::TString WholeAccountName(Element account) {
  PrefsTag* const preferences = PrefGetPrefHandle();
  const bool showsLowest = preferences && preferences->GetShowLowestSub();
  // The preference is shared with the rest of the program, so it is changed only if it was on and
  // is put back right after the name has been built.
  if (showsLowest) preferences->SetShowLowestSub(false);
  Util::TString name = account->GetQualifiedName();
  if (showsLowest) preferences->SetShowLowestSub(true);
  return name;
}

int QualifiedAccountName(Element a, Element b) {
  // The last argument makes each level be compared as a number and then a name, instead of as one
  // text.
  return SearchQualifiedStrCompare(WholeAccountName(a).c_str(), WholeAccountName(b).c_str(),
                                   PreferencesOrDefaults().GetUseANumbers());
}

int DueTime(Element a, Element b) {
  const uint32_t due = RecordOf<ToDoType>(a).dueTime;
  return due == 0 ? 0 : DateTimeCompare(due, RecordOf<ToDoType>(b).dueTime);
}

// These are constants because By takes its keys as template arguments, which must be known at
// compile time.
constexpr ElementCompareFunc kStyleView = Field<CustomStyleType, &CustomStyleType::styleView>;
constexpr ElementCompareFunc kIsGroup = Field<MemRptType, &MemRptType::isGroup>;
constexpr ElementCompareFunc kNextPayDate = Field<PayScheduleType, &PayScheduleType::nextPayDate>;
// Ascending order puts a flag that is not set before one that is, so open to-dos come ahead of
// those done.
constexpr ElementCompareFunc kIsDone = Field<ToDoType, &ToDoType::done>;
constexpr ElementCompareFunc kIsExempt = Field<SalesTaxCodeType, &SalesTaxCodeType::isExempt>;

}  // namespace

int EmpCompare(Element a, Element b) { return By<Last, Name>(a, b); }
int PriceRuleCompare(Element a, Element b) { return By<Last, Name>(a, b); }
int ProjCompare(Element a, Element b) { return By<Last, Name, Position>(a, b); }
int PriceRuleNameCompare(Element a, Element b) { return By<Last, Name, Position>(a, b); }
// Two accounts of the same name tie for a search by main key, are told apart by type for a search
// by kind, and by index position for a search by position if their types agree too. The item, name
// and price level versions work alike.
int ANameCompare(Element a, Element b) { return By<Last, Name, Kind<TypeOfAccount>, Position>(a, b); }
int ItemNameCompare(Element a, Element b) { return By<Last, Name, Kind<TypeOfItem>, Position>(a, b); }
int NameNameCompare(Element a, Element b) { return By<Last, Name, Kind<TypeOfName>, Position>(a, b); }
int PriceLevelNameCompare(Element a, Element b) { return By<Last, Name, Kind<TypeCode>, Position>(a, b); }
int CustomStyleNameCompare(Element a, Element b) { return By<Last, Name, Kind<kStyleView>>(a, b); }
int ANumCompare(Element a, Element b) { return By<Last, Number, Kind<TypeOfAccount>>(a, b); }

// In the view orders the type comes before the name and is not wrapped in Kind, so it counts under
// each flavor. An array sorted this way cannot be searched with a by-name comparator, nor the
// other way round.
int AViewCompare(Element a, Element b) { return By<Last, TypeOfAccount, NumberIfUsed, Name>(a, b); }
int ItemCompare(Element a, Element b) { return By<Last, TypeOfItem, Name>(a, b); }
int NameCompare(Element a, Element b) { return By<Last, TypeOfName, Name>(a, b); }
int CustomStyleCompare(Element a, Element b) { return By<Last, kStyleView, Name>(a, b); }
int MemRptCompare(Element a, Element b) { return By<Last, kIsGroup, Name>(a, b); }
int PayMethViewCompare(Element a, Element b) { return By<Last, TypeCode, Name>(a, b); }
int PriceLevelCompare(Element a, Element b) { return By<Last, TypeCode, Name>(a, b); }
// There is no name key, so schedules with the same next pay date tie.
int PayScheduleCompare(Element a, Element b) { return By<Last, kNextPayDate>(a, b); }
int ToDoCompare(Element a, Element b) { return By<Last, kIsDone, DueTime, Name>(a, b); }
// Exemption comes before Last here, so an element that sorts last does so only among codes with
// the same exemption.
int SalesTaxCodeViewCompare(Element a, Element b) { return By<kIsExempt, Last, Name>(a, b); }

int QualifiedAccntCompare(Element a, Element b) {
  return By<Last, TypeOfAccount, QualifiedAccountName>(a, b);
}
int QualifiedItemCompare(Element a, Element b) { return By<Last, TypeOfItem, QualifiedName>(a, b); }
int QualifiedNameCompare(Element a, Element b) { return By<Last, TypeOfName, QualifiedName>(a, b); }
// Leaves out the item type that QualifiedItemCompare puts first, so items of different types mix
// by name.
int QualifiedItemCompare2(Element a, Element b) { return By<Last, QualifiedName>(a, b); }
int UnitCompare(Element a, Element b) { return By<Last, QualifiedName>(a, b); }
