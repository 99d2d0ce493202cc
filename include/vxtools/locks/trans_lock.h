// TransLock: the one lock that an editor holds on a whole transaction.
//
// It is made of the locks on the header, the lines and the attributes, and for a paycheck on payroll and the
// employee. While locking is up front (see transaction_semaphore.h) Entrybase takes those, and this lock
// takes them over. Otherwise it begins with the header alone, and lines join it through GetTargLock. The
// cause of a LOCK_ERROR is logged.
#pragma once

#include <cstdint>
#include <utility>

#include "vxtools/export.h"
#include "vxtools/locks/attribute_lock.h"
#include "vxtools/locks/master_lock.h"
#include "vxtools/locks/targ_lock.h"

class TransTag;
struct TEditTag;

class VXTOOLS_API TransLock : public LockBase {
 public:
  // What the number given to AcquireLock is. Any other value stands for a line too.
  enum TransLockDescriptor : int32_t { kByTransaction = 0, kByLine = 1 };

  // Locks a stored transaction. In multi-user mode the caller may ask for its copy of one line to be checked:
  // the answer is CHANGED if line `writeCountTargNum` has been written more than `writeCount` times, and
  // LOCK_ERROR if the transaction has no such line. kAnyWriteCount asks for nothing.
  static TransLock* AcquireLock(LockReturnInfoType* info, TransLockDescriptor descriptor, uint32_t number,
                                int32_t writeCount, uint32_t writeCountTargNum, int view);

  // Locks the transaction in a form, which must not be a new one. In multi-user mode a stale copy is CHANGED.
  static TransLock* AcquireLock(LockReturnInfoType* info, TEditTag* hTEdit);

  // For a transaction that has write-locked itself; any other fails a check. If it has a TransLock already,
  // that is the answer whichever internal user owns it.
  static TransLock* AcquireLock(TransTag* hTrans);

  // Whether any internal user holds one.
  static bool HasTransLock(uint32_t transNum);

  uint32_t GetTransNum() const { return m_masterRec; }
  int GetView() const { return m_view; }
  void SetView(int view) { m_view = view; }

  // Locks one more line of this transaction, if locking is up front. False when that is refused.
  bool AddTargToTargLock(const TargType* pTarg);

  // The lock on a line, which joins this one if it has not yet, with a reference for the caller. Null when it
  // is refused.
  TargLock* GetTargLock(uint32_t targNum, int view);

  // ---- For Entrybase, which hands its locks over. The two lists are there whenever it is asked to.

  TargLockList* TargLocks() const { return m_pTargLocks.get(); }
  AttributesLockList* AttributesLocks() const { return m_pAttributesLocks.get(); }
  void KeepMasterLock(LockPtr<MasterLock> lock) { m_pMasterLock = std::move(lock); }
  void KeepEmployeeLock(LockPtr<LockBase> lock) { m_pEmpWriteLock = std::move(lock); }
  void KeepPayrollFeature(PayrollLockPtr lock) { m_pPayrollFeature = std::move(lock); }

 private:
  // The caller's copy of one line.
  struct LineCopy {
    uint32_t targNum;
    int32_t writeCount;
  };

  TransLock(uint32_t transNum, int view) : m_masterRec(transNum), m_view(view) {}
  ~TransLock() override;

  bool KnowsLaterThan(LineCopy copy) const;
  const char* TakeHeaderAlone(LockReturnInfoType& info);
  LockStatus TakeStored(LockReturnInfoType& info, LineCopy copy);
  LockStatus TakeUpFront(LockReturnInfoType& info, LineCopy copy);
  LockStatus CheckLineCopy(LockReturnInfoType& info, TransTag& trans, LineCopy copy);
  LockStatus TakeOverFrom(LockReturnInfoType& info, TransTag& trans);
  LockStatus TakeEdited(LockReturnInfoType& info, TransTag& trans);
  LockStatus ShareLocksOf(LockReturnInfoType& info, TransTag& trans);
  bool MakeLists(LockReturnInfoType& info);
  void LogFailureOf(const char* cause) const;
  void Undo() override;

  uint32_t m_masterRec;
  int m_view;
  LockPtr<MasterLock> m_pMasterLock;
  LockPtr<TargLockList> m_pTargLocks;
  LockPtr<LockBase> m_pEmpWriteLock;
  PayrollLockPtr m_pPayrollFeature;
  LockPtr<AttributesLockList> m_pAttributesLocks;
};
