// The life of the editable form of the criteria: making, copying and combining forms, and turning one into
// the record by which a search goes.
//
//   TCritEditTag* both = TCritEditAnd(reportCriteria, userFilter);
//   TCritType* crit = EditToCrit(both);
//   TCritEditDelete(both);
#pragma once

#include "vxtools/export.h"
#include "vxtools/lists/criteria/criteria_record.h"
#include "vxtools/lists/imports/entrybase_criteria.h"

// A form that selects everything, or null when there is no memory.
VXTOOLS_API TCritEditTag* TCritEditNew();

// Frees a form with all that it owns. Null is ignored.
VXTOOLS_API void TCritEditDelete(TCritEditTag* form);

// A deep copy of all but `editLong1`. The two may be the same.
VXTOOLS_API void TCritEditCopy(TCritEditTag* target, const TCritEditTag* source);

// A new form that selects what both select. Null when either is, or there is no memory.
//
// Criteria that contradict each other are no failure: they are left out, and the result has `nothingMatches`,
// as it also has when either form does. Saved reports rely on these departures from a true intersection:
//  - Amount criteria that conflict are dropped without `nothingMatches`, and so are differing `flagBit14` and
//    `flagBits24To25` and disjoint `mask1`. Two of one mode lose their `amount2`.
//  - Of two relative criteria with one open end, the wider is kept: since 30 and since 60 days ago give since
//    60 days ago.
//  - `flagBit2` must be the same in both.
//  - These are as in a new form: `range6`, `useBaseDate`, `flagBit30`, `selectorText`, `amount3` and its
//    mode, texts 2 to 11 and 14 to 16, options 19 to 23, `auxReportData`, `textVector` and `editLong1`.
VXTOOLS_API TCritEditTag* TCritEditAnd(const TCritEditTag* a, const TCritEditTag* b);

// Whether a list criterion names one element or a selection. Those from CritEditSlot::kItems2 to kNames6, and
// kNames7, are not looked at.
VXTOOLS_API bool TCritEditHasSelectedItems(const TCritEditTag* form);

// A new record. Every date criterion but `range6` is first expanded, in the caller's form. Without memory the
// user is warned, and the answer is null.
VXTOOLS_API TCritType* EditToCrit(TCritEditTag* form);
