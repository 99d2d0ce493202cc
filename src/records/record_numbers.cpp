#include "vxtools/records/record_numbers.h"

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

uint16_t phantomLocks = 0;

int32_t AskSession(int32_t (IVDBSession::*question)()) {
  const BorrowedSession session;
  return session ? (session.Get()->*question)() : 0;
}

// The stored number of the next record id.
class RecordIdCounter {
 public:
  explicit RecordIdCounter(IDBManager* manager)
      : m_record(manager, kCountersFile, 0, kRecordNumber, kDataSourceOfFile) {}

  // A counter that is not there yet stands at the first id. False when there is one that cannot be read.
  bool Read() {
    if (m_record.Read(m_buffer) == kIODone) return m_buffer.GetExtractedSize() >= Info().GetDiskSize();
    return GetLastDbResult() == kDBNotFound;
  }
  bool Write() { return m_record.Write(m_buffer); }

  uint32_t next = kFirstRecordID;

 private:
  static constexpr int32_t kRecordNumber = 8;

  static const DataDictInfo& Info() {
    static VXDataDict dictionary[] = {{VXDL_FIELD_LONG, 0, 0}, {VXDL_FIELD_END}};
    static const DataDictInfo info(dictionary, sizeof(uint32_t));
    return info;
  }

  DBRecord m_record;
  DataDictRecordBuffer m_buffer{&next, Info()};
};

}  // namespace

void ValidateTransactionState(const char* caller) {
  if (TransactionManager::IsWriteTransactionOpen()) return;
  if (TransactionManager::IsReadTransactionOpen()) {
    VX_LOG_ERROR(Util::kLevelFailedCheck,
                 "%s is not allowed in Read Transaction.  Please make a note of what you were doing in "
                 "Sorrelmark when you got this message.",
                 caller);
  } else {
    VX_ASSERT(
        !MultiUserMode(),
        "%s is called without a Write Transaction. Please fix caller logic to enclose this with a write "
        "transaction (i.e. use TransactionManager::BeginTransaction()).",
        caller);
  }
}

int32_t GetOneAvailableRecNum() {
  ValidateTransactionState(__func__);
  return AskSession(&IVDBSession::GetAvailableRecNum);
}

void GetManyAvailableRecNums(uint32_t count, std::vector<int32_t>& numbers) {
  ValidateTransactionState(__func__);
  if (const BorrowedSession session; session) session->GetAvailableRecNums(count, numbers);
}

int32_t GetLastRecNum() { return AskSession(&IVDBSession::GetLastRecNum); }

int32_t GetOneAvailableInventoryRecNum() {
  ValidateTransactionState(__func__);
  return AskSession(&IVDBSession::GetAvailableInventoryRecNum);
}

void GetManyAvailableInventoryRecNums(uint32_t count, std::vector<int32_t>& numbers) {
  ValidateTransactionState(__func__);
  if (const BorrowedSession session; session) session->GetAvailableInventoryRecNums(count, numbers);
}

int32_t GetLastInventoryRecNum() { return AskSession(&IVDBSession::GetLastInventoryRecNum); }

int32_t GetLastTargNum() {
  if (DBMgr::DBManager::GetActiveFileMgr()->GetKind() != DBMgr::kIndexedFile) return GetLastRecNum();
  DBIndex lines(kLinesFile);
  NullRecordBuffer nothing;
  return lines.Last(nothing) == kIODone ? lines.GetRecNum() : -1;
}

uint16_t GetNewRecordID() {
  RecordIdCounter counter(nullptr);
  if (!counter.Read() || counter.next > UINT16_MAX) return 0;
  const auto id = static_cast<uint16_t>(counter.next++);
  return counter.Write() ? id : 0;
}

uint32_t GetNumRecordIDs(IDBManager* manager) {
  RecordIdCounter counter(manager);
  return counter.Read() ? counter.next - kFirstRecordID : 0;
}

void IncPhantomLocks() { ++phantomLocks; }

void DecPhantomLocks() {
  if (VX_VERIFY_AS(phantomLocks > 0, "_PhantomLocks > 0")) --phantomLocks;
}
