// Lets queries see the time activities that sessions write to an SQL-served file.
#pragma once

#include "vaultserve/connection.h"

namespace Entrybase {

// Copies a stored activity into its table; kDBBadArgument for bytes that are none. A trigger removes the copy
// with the record.
VXDBRetCode PublishTimeActivity(Vaultserve::Connection& sql, int32_t dateKey, int32_t number,
                                Vaultserve::Bytes stored);

}  // namespace Entrybase
