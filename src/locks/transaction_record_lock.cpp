#include "vxtools/locks/transaction_record_lock.h"

#include "vxbasekit/ops.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/records/semaphores.h"

int32_t TransactionRecordLock::AddRef() {
  if (IsNumberedPhantom()) IncPhantomLocks();
  return LockBase::AddRef();
}

int32_t TransactionRecordLock::ReleaseLock() {
  if (IsNumberedPhantom()) DecPhantomLocks();
  return LockBase::ReleaseLock();
}

bool TransactionRecordLock::NumberPhantom(uint32_t number) {
  if (!VX_VERIFY_AS(m_phantomLock, "m_phantomLock == TRUE")) return false;
  // A void lock has nothing of the open file to give up. From its new number on it is of this opening.
  if (!IsVoid()) Undo();
  JoinCurrentOpening();
  for (int32_t reference = 0; reference < ReferenceCount(); ++reference) {
    if (m_number != 0) DecPhantomLocks();
    if (number != 0) IncPhantomLocks();
  }
  m_number = number;
  return true;
}

void TransactionRecordLock::VerifyPhantomSemaphore(int32_t answer) {
  VX_VERIFY_AS(answer == kSemaphoreSet, "ccRet");
}
