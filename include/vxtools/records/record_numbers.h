// Hands out the numbers of new records. Nothing here opens a transaction: it is the caller's write bracket
// that keeps two users from getting the same number.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/export.h"

class IDBManager;

// ---- Record numbers. They start at 1; a failure gives 0, or no numbers. Inventory records are numbered
// apart.

VXTOOLS_API int32_t GetOneAvailableRecNum();
VXTOOLS_API void GetManyAvailableRecNums(uint32_t count, std::vector<int32_t>& numbers);
VXTOOLS_API int32_t GetLastRecNum();

VXTOOLS_API int32_t GetOneAvailableInventoryRecNum();
VXTOOLS_API void GetManyAvailableInventoryRecNums(uint32_t count, std::vector<int32_t>& numbers);
VXTOOLS_API int32_t GetLastInventoryRecNum();

// The number of the last transaction line, or -1 when there is none. In a file served from SQL, lines share
// the numbers of all other records, and this is GetLastRecNum.
VXTOOLS_API int32_t GetLastTargNum();

// Logs that `caller` needs a write bracket, when only a read bracket is open, or none in multi-user mode. The
// functions that hand numbers out do so, and go on all the same.
VXTOOLS_API void ValidateTransactionState(const char* caller);

// ---- Record ids: 16-bit numbers from a counter in the company file.

inline constexpr uint16_t kFirstRecordID = 5000;

// 0 once 65535 has been handed out, and when the counter cannot be read or written.
VXTOOLS_API uint16_t GetNewRecordID();

// How many ids the file of `manager` has handed out; 0 when its counter cannot be read.
VXTOOLS_API uint32_t GetNumRecordIDs(IDBManager* manager);

// ---- The count of the locks on numbers that have no record yet. One Dec too many fails a check.

VXTOOLS_API void IncPhantomLocks();
VXTOOLS_API void DecPhantomLocks();
