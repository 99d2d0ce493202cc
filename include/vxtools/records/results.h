// What record reads and cursor moves answer, and the raw database result behind the latest of them.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/export.h"

enum IOReturnTag : int32_t {
  kIOFailed = 0,
  kIOAborted = 1,   // the user aborted a self-driving walk
  kIONotFound = 2,  // no such record, the end of the data, or refused by the hook
  kIODone = 100,
  kIODoneLaterRecord = 101,  // the record sought is missing; this is a later one of the same key
  kIODoneLaterKey = 102,     // this is a record of a later key

  // Added to one of the three above when the record was read but its buffer could not convert it.
  kIONotConverted = 0x1000,
};

// Whether a record was read and converted, be it the one sought or a later one.
constexpr bool DeliveredRecord(IOReturnTag result) { return result >= kIODone && result <= kIODoneLaterKey; }

// The VXDBRetCode of the last database call of any record object, cursor or buffer in the process.
VXTOOLS_API int GetLastDbResult();
VXTOOLS_API void SetLastDbResult(VXDBRetCode result);

// Kept for the indexed-file library; 0 until it is set.
VXTOOLS_API int GetLastBTreeKitResult();
VXTOOLS_API void SetLastBTreeKitResult(int result);
