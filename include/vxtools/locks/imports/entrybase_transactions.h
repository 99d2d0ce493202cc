// Entrybase's whole transactions: a header with its lines, as an editor holds them.
//
//   TransPtr invoice(NewTrans(kFeatureGeneral));
//   TransTag::ReadTrans(number, invoice.get(), kNoView);
//   invoice->Lines()[0].amount = corrected;
//   if (invoice->WriteTrans(&info) != kTransactionOk) ...
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vxbasekit/memory.h"
#include "vxtools/export.h"
#include "vxtools/locks/master_lock.h"
#include "vxtools/locks/targ_lock.h"
#include "vxtools/records/imports/entrybase.h"

class TransLock;

class VXTOOLS_IMPORT TransTag {
 public:
  // A new transaction: it has the number 0 and no lines.
  TransTag() = default;

  // Replaces the contents of `trans` from one snapshot, and gives up its locks. False, with nothing changed,
  // when the transaction is gone or cannot be read.
  static bool ReadTrans(uint32_t transNum, TransTag* trans, TViewType viewHint);

  uint32_t GetTransNum() const { return m_header.number; }
  TViewType GetView() const { return m_header.view; }

  // References to lines last until the next AddTarg or ReadTrans.
  MasterType& Header() { return m_header; }
  std::span<TargType> Lines() { return m_lines; }
  TargType& AddTarg() { return m_lines.emplace_back(); }
  // Null when the transaction has no such line.
  TargType* FindTarg(uint32_t targNum);

  // Saves the header and every line as one unit of work, which numbers what is new and raises the
  // modification time and the write counts. Answers as TransactionManager::Execute does.
  //
  // The records are locked meanwhile. If that is refused, as it is for a stale copy, the answer is
  // kTransactionRefused and `info` says why. Inside an enclosing transaction, keep the object and its locks
  // until that has ended.
  int32_t WriteTrans(LockReturnInfoType* info);

  // ---- Locks

  // Locks whatever the object has not locked yet: the header, the lines and, for a payroll transaction under
  // integrated payroll, the payroll feature and the employee of the first line. A copy that is no longer the
  // stored one is CHANGED. After a refusal it keeps what it has obtained so far.
  bool AcquireTransLock(LockReturnInfoType* info);
  // Locks taken before the company file was last closed are void, and do not count.
  bool IsWriteLocked() const { return m_isWriteLocked && m_headerLock && !m_headerLock->IsVoid(); }
  void ReleaseAllLocks();

  // Both give `lock` a reference on each of the object's locks; after the first the object has none left.
  // False when there is no memory for that.
  bool ExtractWriteLocks(TransLock* lock);
  bool UseWriteLocks(TransLock* lock);

 private:
  class SaveUnit;

  bool LockHeader(LockReturnInfoType* info);
  bool LockLines(LockReturnInfoType* info);
  bool LockPayroll(LockReturnInfoType* info);

  MasterType m_header;
  std::vector<TargType> m_lines;

  bool m_isWriteLocked = false;
  LockPtr<MasterLock> m_headerLock;
  std::vector<LockPtr<TargLock>> m_lineLocks;  // Those of the first lines, in the same order.
  PayrollLockPtr m_payrollLock;
  LockPtr<LockBase> m_employeeLock;
};

// Null when there is no memory. FreeTrans gives up the locks that are left, and ignores null.
VXTOOLS_IMPORT TransTag* NewTrans(FeatureType feature);
VXTOOLS_IMPORT void FreeTrans(TransTag* trans);

struct TransFreer {
  void operator()(TransTag* trans) const { FreeTrans(trans); }
};
using TransPtr = std::unique_ptr<TransTag, TransFreer>;

// ---- A transaction in its form

enum TEditType : int32_t { TTYPE_NEW = 0, TTYPE_EDIT = 1 };

struct TEditTag {
  TEditType type;
  TransTag* hTrans;
};

// ---- Links

struct TransLink {
  uint32_t transNum;
  TViewType view;  // kNoView when that transaction is gone.
};

struct TransLinks {
  Util::Block<TransLink[]> entries;
  size_t count = 0;
};

// Where the links of a transaction lead, one entry for each link, in their order. False when they cannot be
// read.
VXTOOLS_IMPORT bool ReadLinksTrans2Trans(uint32_t transNum, TransLinks* links);
