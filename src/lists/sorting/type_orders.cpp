/*
 * Orders type codes in which a plain type and a group of types can meet. Each table pairs a
 * matching function with the code where groups begin and the places of some groups among the plain
 * types. Matching codes are equal; otherwise a group is placed against a plain type by the table,
 * and two codes of one kind go by value.
 */
#include "lists/sorting/type_orders.h"

#include <algorithm>
#include <span>

#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/records/imports/names.h"

using namespace VxEnumerations;

namespace {

// A group that stands among the plain types: after those below `first`, and before those above `last`.
struct PlacedGroup {
  int32_t group, first, last;
};

struct TypeOrder {
  bool (*match)(int32_t a, int32_t b);
  int32_t firstGroup;
  std::span<const PlacedGroup> placed;
  int placeOfOtherGroups;  // Against any plain type.

  // For a group placed from 2 to 5, type 1 gives 1 (the group comes after it), type 7 gives -1,
  // and type 3 gives 0 even though the match was denied.
  int Place(int32_t group, int32_t type) const {
    const auto found = std::ranges::find(placed, group, &PlacedGroup::group);
    if (found == placed.end()) return placeOfOtherGroups;
    return type < found->first ? 1 : type > found->last ? -1 : 0;
  }

  int Compare(int32_t a, int32_t b) const {
    if (match(a, b)) return 0;
    if (a >= firstGroup && b < firstGroup) return Place(a, b);
    // Swapping the arguments and the sign keeps both directions of a comparison consistent.
    if (b >= firstGroup && a < firstGroup) return -Place(b, a);
    // Two comparisons instead of a subtraction, which could overflow.
    return (a > b) - (a < b);
  }
};

constexpr int kBefore = -1, kAfter = 1;

constexpr PlacedGroup kAccountGroups[] = {
    {kBalanceSheetAccounts, kBankAccount, kEquityAccount},
    {kAssetAccounts, kBankAccount, kOtherAssetAccount},
    {kCurrentAssetAccounts, kBankAccount, kOtherCurrentAssetAccount},
};
constexpr PlacedGroup kItemGroups[] = {{ITEM_ANY_TAX, ITEM_TAXCOMP, ITEM_TAXGROUP}};
constexpr PlacedGroup kNameGroups[] = {
    {kPayeeNames, kVendorName, kOtherName},
    {kTimeWorkerNames, kVendorName, kOtherName},
    {kTaxAgencyNames, kVendorName, kVendorName},
};

// An account group without a row in its table comes after the plain types; an item or name group
// without one comes before them.
constexpr TypeOrder kAccountOrder = {DoAccntTypesMatch, kPostingAccounts, kAccountGroups, kAfter};
constexpr TypeOrder kItemOrder = {DoItemTypesMatch, ITEM_ANY, kItemGroups, kBefore};
constexpr TypeOrder kNameOrder = {DoNameTypesMatch, kAnyName, kNameGroups, kBefore};

}  // namespace

int CompareAccountTypes(int32_t a, int32_t b) { return kAccountOrder.Compare(a, b); }

int CompareItemTypes(int32_t a, int32_t b) { return kItemOrder.Compare(a, b); }

int CompareNameTypes(int32_t a, int32_t b) { return kNameOrder.Compare(a, b); }
