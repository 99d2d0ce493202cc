// What the application asks of criteria, to decide what a search must read and which views a change concerns.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

class TCritEditTag;
struct TCritType;

// Whether a criterion on that list has a selection code; so ask before FillTCritBits, which clears the codes.
// Customer, vendor and job types count only in a form, and there for the names too.
//
// `oldType` and `newType` are those of an item that has been changed. A change into or out of an assembly or
// a non-inventory part also concerns an item criterion of kind 2, 9 or 10.
VXTOOLS_API bool CritUsesEdList(const TCritType* crit, VxEnumerations::EdListTypeType list, char oldType,
                                char newType);
VXTOOLS_API bool CritEditUsesEdList(const TCritEditTag* form, VxEnumerations::EdListTypeType list,
                                    char oldType, char newType);

// Whether the form's criterion on accounts, or on source accounts, lets in some account of that type or group
// of types. Without a criterion every type is in but the non-posting one.
VXTOOLS_API bool AccntCritInCrit(const TCritEditTag* form, uint16_t accountType);
VXTOOLS_API bool SourceAccntCritInCrit(const TCritEditTag* form, uint16_t accountType);

// The same for the names. Here a group of types matches only itself.
VXTOOLS_API bool NameCritInCrit(const TCritEditTag* form, int nameType);

// Whether every line needs the name of its transaction, because names or their types are restricted.
VXTOOLS_API bool TCritDupSourceNameRequired(const TCritType* crit);
