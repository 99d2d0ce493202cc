// Which adapter serves which records of a company file that is served from SQL. Null leaves them to the
// session.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/records/cursors/adapters.h"

// The adapter is shared by all record objects.
IDBRecordAdapter* RecordAdapterFor(int16_t file, int32_t key);

// For a cursor over a whole file, and over one key value.
std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t file);
std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t file, int32_t key);
