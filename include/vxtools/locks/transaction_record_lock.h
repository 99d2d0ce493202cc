// What the locks on a transaction's header and on its lines have in common.
//
// Once its semaphore is set, such a lock reads its record again. From then on nobody else can write the
// record, so a caller who is granted the lock knows that the copy in hand is the stored one; otherwise the
// answer is CHANGED, or RECORD_GONE. That read must not come from an older snapshot: take locks outside read
// brackets.
//
// A record that has not been saved yet has the number 0 and gets a phantom lock, which is always a new object
// and excludes nobody until it is given its number.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/lock_base.h"

class VXTOOLS_API TransactionRecordLock : public LockBase {
 public:
  // The references on a phantom lock that has its number are also counted by IncPhantomLocks.
  int32_t AddRef() override;
  int32_t ReleaseLock() override;

  // The stored view if the record was read, and otherwise the caller's.
  int GetView() const { return m_view; }
  void SetView(int view) { m_view = view; }

 protected:
  TransactionRecordLock(uint32_t number, int view)
      : m_number(number), m_view(view), m_phantomLock(number == 0) {}
  ~TransactionRecordLock() override = default;

  uint32_t Number() const { return m_number; }

  // Gives a phantom lock its number, and undoes what it held under an earlier one: a save that is tried again
  // may come by another. False, after a failed check, for any other lock.
  bool NumberPhantom(uint32_t number);

  // The number of a record that is not saved yet is nobody else's, so a refusal fails a check.
  static void VerifyPhantomSemaphore(int32_t answer);

 private:
  bool IsNumberedPhantom() const { return m_phantomLock && m_number != 0; }

  uint32_t m_number;
  int m_view;
  const bool m_phantomLock;
};
