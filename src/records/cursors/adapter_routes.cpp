#include "records/cursors/adapter_routes.h"

// Without a query engine the session serves every file.

IDBRecordAdapter* RecordAdapterFor(int16_t, int32_t) { return nullptr; }

std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t) { return nullptr; }

std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t, int32_t) { return nullptr; }
