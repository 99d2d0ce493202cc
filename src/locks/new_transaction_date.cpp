#include "vxtools/locks/new_transaction_date.h"

#include "vxtools/locks/imports/entrywork.h"

DateType32 VXGetNewTransDate() { return CTransaction::GetDefaultTransactionDate(); }

void VXSetNewTransDate(DateType32 date) { CTransaction::SetDefaultTransactionDate(date); }
