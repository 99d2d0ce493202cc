// The dates of an editable form, as both combining and converting see them.
#pragma once

#include "vxtools/lists/imports/entrybase_criteria.h"

// The date criteria that are combined and expanded; `range6` is neither.
inline constexpr DateCritTag CritEditValues::*kFormDateRanges[] = {
    &TCritEditTag::range1, &TCritEditTag::range3, &TCritEditTag::range4,
    &TCritEditTag::range5, &TCritEditTag::range7, &TCritEditTag::range8};

inline DateType32 LegalOrNull(DateType32 date) { return LegalDate(date, false) ? date : NullDate(); }

// The dates of a form's relative criterion, as an explicit range. An unknown mode sets no bounds.
DateCritTag RelativeRangeOf(const TCritEditTag& form);
