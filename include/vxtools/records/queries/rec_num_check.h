// The developers' check that no record has a number which has not been handed out yet. The transaction
// manager runs it after each write transaction, if EnableRecNumCheck has been called.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/storequery_fields.h"

// Looks at lines, headers, time activities, links and bank transactions, and logs each kind that is over.
VXTOOLS_API bool RecNumsAreOK();

// 0 when the field has no value in any row, and when the query fails.
VXTOOLS_API uint32_t GetMaxFieldValue(DQE::FieldId field);
