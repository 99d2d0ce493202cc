/*
 * Reads, saves and locks a transaction as a whole: one header and its lines. WriteTrans first
 * takes the locks that are missing, then runs a SaveUnit, which writes the header and the lines
 * and puts the copy in memory back if a write fails. Line locks are matched to lines by position,
 * so both lists must keep the same order. Held locks can also be shared with, or handed over to, a
 * TransLock.
 */
#include <algorithm>
#include <new>
#include <utility>

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/trans_lock.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr int16_t kModuleTransTag = 3001;

// Null, with the reason in `info`, when it is refused.
PayrollLockPtr LockPayrollFeature(LockReturnInfoType* info) {
  PayrollLockPtr lock(new VXPLock);
  if (!lock->LockFeature(info, VXPLock::kPayrollTransactions)) lock.reset();
  return lock;
}

}  // namespace

TransTag* NewTrans(FeatureType) { return new (std::nothrow) TransTag; }

void FreeTrans(TransTag* trans) { delete trans; }

// ---- Reading

bool TransTag::ReadTrans(uint32_t transNum, TransTag* trans, TViewType viewHint) {
  // The header, the list of numbers and the lines are read under one bracket, so that they belong
  // together. They go into a local first, and `*trans` changes only when everything was read.
  const ReadBracket snapshot;
  TransTag stored;
  std::vector<uint32_t> targNums;
  if (!snapshot.IsOpen() || !stored.m_header.Read(transNum, viewHint)) return false;
  if (!MasterType::ReadTargNums(transNum, &targNums)) return false;

  stored.m_lines.reserve(targNums.size());
  for (const uint32_t targNum : targNums) {
    if (!stored.AddTarg().Read(targNum, stored.GetView())) return false;
  }
  *trans = std::move(stored);
  return true;
}

// The pointer leads into the list of lines, and is void once lines are added or removed. Null when
// no line has the number.
TargType* TransTag::FindTarg(uint32_t targNum) {
  const auto found = std::ranges::find(m_lines, targNum, &TargType::GetThisTarg);
  return found == m_lines.end() ? nullptr : &*found;
}

// ---- Saving

// The lock on a new record gets its number before the commit, so that nobody else can come first.
class TransTag::SaveUnit : public TransactionManager::AtomicUnit {
 public:
  // The header and lines are copied here, before anything is written, because writing changes
  // their numbers and stamps.
  explicit SaveUnit(TransTag& trans)
      : AtomicUnit(kModuleTransTag, __LINE__),
        m_trans(trans),
        m_header(trans.m_header),
        m_lines(trans.m_lines) {}

  bool Perform() override {
    if (WriteRecords()) {
      NumberNewLocks();
      return true;
    }
    Rollback();
    return false;
  }

  // Lines are copied back by position, so none may be removed from the transaction while the unit
  // exists. New records get their number 0 back, and their locks follow.
  bool Rollback() override {
    m_trans.m_header = m_header;
    std::ranges::copy(m_lines, m_trans.m_lines.begin());
    NumberNewLocks();
    return true;
  }

 private:
  bool WriteRecords() {
    // The header goes first because writing it gives a new transaction its number. If that is 57,
    // each line then gets 57 as its master before it is written. The first failure stops the rest.
    return m_trans.m_header.Write() && std::ranges::all_of(m_trans.m_lines, [&](TargType& line) {
             line.master = m_trans.GetTransNum();
             line.view = m_trans.GetView();
             return line.Write(line.GetThisTarg());
           });
  }

  // Gives the locks on what was new the numbers that those records have now, be that 0 again.
  void NumberNewLocks() {
    if (!m_trans.IsWriteLocked()) return;
    const uint32_t transNum = m_trans.GetTransNum();
    // The copies from before the save tell what was new, as the live records may already have
    // numbers. A new line saved as 58 in transaction 57 has its lock set to 58 and 57; after a
    // rollback the same call passes the old numbers.
    if (m_header.number == 0) m_trans.m_headerLock->SetPhantomTransNum(transNum, m_trans.m_header.modTime);
    for (size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].number == 0)
        m_trans.m_lineLocks[i]->SetPhantomTargNum(m_trans.m_lines[i].number, transNum);
    }
  }

  TransTag& m_trans;

  // As they were before the save.
  const MasterType m_header;
  // Also the measure for which line locks are renumbered, by the same index.
  const std::vector<TargType> m_lines;
};

int32_t TransTag::WriteTrans(LockReturnInfoType* info) {
  // Locks that are void are taken again, and kept as the caller meant to keep them.
  const bool wasLocked = m_isWriteLocked;
  const int32_t result =
      AcquireTransLock(info) ? TransactionManager(new SaveUnit(*this)).Execute() : kTransactionRefused;
  // This also drops what was taken before a refusal, since AcquireTransLock leaves partial locks
  // in place.
  if (!wasLocked) ReleaseAllLocks();
  return result;
}

// ---- Locks

bool TransTag::AcquireTransLock(LockReturnInfoType* info) {
  // Locks taken before the company file was last closed keep nobody out: the copy is locked and compared
  // anew.
  const auto isVoid = [](const auto& lock) { return lock && lock->IsVoid(); };
  if (isVoid(m_headerLock) || isVoid(m_employeeLock) || std::ranges::any_of(m_lineLocks, isVoid)) {
    ReleaseAllLocks();
  }
  // Each step keeps the locks it already has, so a repeated call asks only for those that are
  // missing.
  if (!LockHeader(info) || !LockLines(info) || !LockPayroll(info)) return false;
  info->lockStatus = RECORD_LOCKED;
  m_isWriteLocked = true;
  return true;
}

bool TransTag::LockHeader(LockReturnInfoType* info) {
  if (!m_headerLock)
    m_headerLock.reset(MasterLock::AcquireLock(info, GetTransNum(), m_header.modTime, GetView()));
  return m_headerLock != nullptr;
}

bool TransTag::LockLines(LockReturnInfoType* info) {
  // Locks are added in line order, so their count tells where to go on: with three lines and two
  // locks, only the third line is locked. There must not be more locks than lines.
  for (const TargType& line : Lines().subspan(m_lineLocks.size())) {
    LockPtr<TargLock> lock(
        TargLock::AcquireLock(info, line.number, line.writeCount, GetView(), GetTransNum()));
    if (!lock) return false;
    m_lineLocks.push_back(std::move(lock));
  }
  return true;
}

bool TransTag::LockPayroll(LockReturnInfoType* info) {
  // Nothing to lock counts as success.
  if (!kPayrollViews.test(GetView()) || !PayrollIsIntegrated()) return true;
  if (!m_payrollLock) m_payrollLock = LockPayrollFeature(info);
  if (!m_payrollLock) return false;

  // The employee is the name on the first line. Without lines or a name there is none to lock, and
  // the payroll feature lock alone is enough.
  const auto employee = static_cast<int32_t>(m_lines.empty() ? 0 : m_lines.front().name);
  if (employee == 0 || m_employeeLock) return true;
  info->lockStatus = LOCK_ERROR;  // It is left as it is when the element cannot be made.
  m_employeeLock.reset(EdListWriteLock::AcquireLock(info, GetNameListPtr(), employee));
  return m_employeeLock != nullptr;
}

void TransTag::ReleaseAllLocks() {
  m_isWriteLocked = false;
  m_headerLock.reset();
  m_lineLocks.clear();
  m_employeeLock.reset();
  m_payrollLock.reset();
}

bool TransTag::UseWriteLocks(TransLock* lock) {
  lock->KeepMasterLock(ShareLock(m_headerLock.get()));
  lock->KeepEmployeeLock(ShareLock(m_employeeLock.get()));
  // The payroll feature is locked a second time for `lock`, unlike the header and employee locks,
  // which are shared. This transaction keeps its own.
  if (m_payrollLock) {
    LockReturnInfoType info;
    lock->KeepPayrollFeature(LockPayrollFeature(&info));
    if (info.lockStatus != RECORD_LOCKED) return false;
  }
  return std::ranges::all_of(m_lineLocks, [&](const LockPtr<TargLock>& line) {
    return lock->TargLocks()->Add(line.get()) != nullptr;
  });
}

// The locks are given up even when handing them over fails, so the transaction is unlocked
// afterwards in either case.
bool TransTag::ExtractWriteLocks(TransLock* lock) {
  const bool handedOver = UseWriteLocks(lock);
  ReleaseAllLocks();
  return handedOver;
}
