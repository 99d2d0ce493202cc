// The semaphores through which a lock becomes visible to every user of a shared company file.
//
// A semaphore is named by some key bytes together with a value, as a rule a record number, and is set in the
// name of the current user. It is not counted: one Clear undoes any number of Sets. For the user-interface
// thread, and only in multi-user mode.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/vaultserve_session.h"

class VXTOOLS_API CISemaphore {
 public:
  CISemaphore() = delete;

  // Answers kSemaphoreSet, or the id of the user who holds it (who may be ContentionSimulator::kFakeHolder),
  // or 0 after a failure. Outside multi-user mode both fail a check.
  static int32_t Set(const void* key, int32_t keyLength, int32_t value);
  static void Clear(const void* key, int32_t keyLength, int32_t value);

  // From here to CommitBatch, calls of the one kind are only queued; a queued Set answers kSemaphoreSet, and
  // the real answer is CommitBatch's. A call of the other kind cancels the latest queued one for the same
  // semaphore, or else goes out at once. Starting the same kind again keeps the queue, and starting the other
  // fails a check.
  static void StartSetBatch();
  static void StartClearBatch();

  // Sends the queue in one call and ends the batch. Sets are granted all or none, and answered as by Set;
  // clears, and an empty queue, answer kSemaphoreSet. Without a batch a check fails and the answer is 0.
  static int32_t CommitBatch();

  // While they are disabled, Set answers kSemaphoreSet and neither it nor Clear does anything.
  static void Enable();
  static void Disable();
};
