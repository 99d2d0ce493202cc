// The orders of the editable lists, for ELBSearch and ELQSort.
//
// Each answers negative, 0 or positive, and must be given elements of the list that it is for. Unless it says
// otherwise, an element that is marked to sort last comes after every other, even one that is marked too.
// Texts are compared in the search mode. A key may have a group of types for its type, and then equals each
// type of the group. Keys in [brackets] count from kSearchByKind on, and "position" for kSearchByPosition
// only, and only between stored elements.
#pragma once

#include "vxtools/export.h"

class CAbstractEdListElement;

using ElementComparator = int(const CAbstractEdListElement* a, const CAbstractEdListElement* b);

// ---- By name first

VXTOOLS_API ElementComparator EmpCompare;              // Name.
VXTOOLS_API ElementComparator PriceRuleCompare;        // Name.
VXTOOLS_API ElementComparator ProjCompare;             // Name, position.
VXTOOLS_API ElementComparator PriceRuleNameCompare;    // Name, position.
VXTOOLS_API ElementComparator ANameCompare;            // Name, [account type], position.
VXTOOLS_API ElementComparator ItemNameCompare;         // Name, [item type], position.
VXTOOLS_API ElementComparator NameNameCompare;         // Name, [name type], position.
VXTOOLS_API ElementComparator PriceLevelNameCompare;   // Name, [type], position.
VXTOOLS_API ElementComparator CustomStyleNameCompare;  // Name, [style view].
VXTOOLS_API ElementComparator ANumCompare;             // Account number as a text, [account type].

// ---- As the lists are shown

VXTOOLS_API ElementComparator AViewCompare;        // Account type, number if numbers are in use, name.
VXTOOLS_API ElementComparator ItemCompare;         // Item type, name.
VXTOOLS_API ElementComparator NameCompare;         // Name type, name.
VXTOOLS_API ElementComparator CustomStyleCompare;  // Style view, name.
VXTOOLS_API ElementComparator MemRptCompare;       // Single reports before groups, name.
VXTOOLS_API ElementComparator PayMethViewCompare;  // Type, name.
VXTOOLS_API ElementComparator PriceLevelCompare;   // Type, name.
VXTOOLS_API ElementComparator PayScheduleCompare;  // Next pay date.
VXTOOLS_API ElementComparator ToDoCompare;         // Open before done, due time unless `a` has none, name.
// Taxable codes first; only then those that sort last; name.
VXTOOLS_API ElementComparator SalesTaxCodeViewCompare;

// ---- By qualified name

// Account type, and then all the levels, with their numbers if those are in use.
VXTOOLS_API ElementComparator QualifiedAccntCompare;
VXTOOLS_API ElementComparator QualifiedItemCompare;   // Item type, qualified name.
VXTOOLS_API ElementComparator QualifiedNameCompare;   // Name type, qualified name.
VXTOOLS_API ElementComparator QualifiedItemCompare2;  // Qualified name.
VXTOOLS_API ElementComparator UnitCompare;            // Qualified name.
