// Transactions to lock, and another user to compete with.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/profile.h"
#include "vxhost/runframe.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/locks/trans_lock.h"
#include "vxtools/locks/transaction_semaphore.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/transaction_manager.h"

namespace Books {

constexpr TViewType kInvoice{4};
constexpr TViewType kPaycheck{21};

// Semaphore names as the database manager gets them, spelt out.
inline const std::string kHeaderName = "0AA20800000000000000";
inline const std::string kLineName = "0AA23100000000000000";

// A transaction as it was saved.
struct Saved {
  uint32_t number;
  uint32_t modTime;
  std::vector<uint32_t> lines;
  int32_t writeCount;
};

inline Saved Save(TransTag& trans) {
  LockReturnInfoType info;
  EXPECT_EQ(trans.WriteTrans(&info), kTransactionOk) << "lock status " << info.lockStatus;
  Saved saved{trans.GetTransNum(), trans.Header().modTime, {}, trans.Lines().front().writeCount};
  for (const TargType& line : trans.Lines()) saved.lines.push_back(line.number);
  return saved;
}

inline Saved Post(TViewType view = kInvoice, int lineCount = 2, uint32_t name = 0) {
  TransTag trans;
  trans.Header().view = view;
  for (int i = 0; i < lineCount; ++i) trans.AddTarg().name = name;
  return Save(trans);
}

inline TransTag Read(uint32_t transNum) {
  TransTag trans;
  EXPECT_TRUE(TransTag::ReadTrans(transNum, &trans, kNoView));
  return trans;
}

inline Saved SaveAgain(const Saved& saved) {
  TransTag trans = Read(saved.number);
  return Save(trans);
}

inline LockPtr<TransLock> LockTrans(LockReturnInfoType& info, uint32_t transNum,
                                    int32_t writeCount = kAnyWriteCount, uint32_t targNum = 0) {
  return LockPtr<TransLock>(
      TransLock::AcquireLock(&info, TransLock::kByTransaction, transNum, writeCount, targNum, kNoView));
}

inline void SetSwitch(const char* section, const char* key, bool on) {
  ASSERT_TRUE(_UtilWritePrivateProfileString(section, key, on ? "1" : "0", GetVXDataIniFileName()));
  EnablePessimisticLocking(false);
}

inline size_t LiveBlocks() { return Util::GetMemoryManager().LiveBlockCount(); }

// User 2, on a connection of its own to the shared file.
class Rival {
 public:
  static constexpr int32_t kId = 2;

  // 0 for nobody.
  int32_t HolderOf(const std::string& name, int32_t value) {
    return m_session->TestSemaphore(name.c_str(), value, kId);
  }
  void Take(const std::string& name, int32_t value) {
    EXPECT_EQ(m_session->SetSemaphore(name.c_str(), value, kId), kSemaphoreSet);
  }
  void Drop(const std::string& name, int32_t value) { m_session->ClearSemaphore(name.c_str(), value, kId); }

 private:
  std::unique_ptr<IDBManager> m_manager = Support::ConnectAs(kId);
  BorrowedSession m_session{m_manager.get()};
};

// Another internal user, current for a scope.
struct Importer {
  Importer() { id.SetMyName("Bank import"); }

  AnInternalUserID id;
  AnInternalUserActive active{&id};
};

inline auto IsResult(LockStatus status, int32_t value, const AnInternalUserID* holder = nullptr) {
  return testing::FieldsAre(status, value, holder);
}

// The two ways in which the company file is closed under the locks that are held and opened again by the same
// user: the restart after a rollback, and an application that closes it and opens it again.
enum class Reopening { kAfterRollback, kByTheApplication };

inline void OpenAgain(Reopening how) {
  if (how == Reopening::kAfterRollback) {
    const Support::MessageBoxRecorder screen;
    ASSERT_EQ(TransactionManager::BeginTransaction(), 0);
    ASSERT_EQ(TransactionManager::AbortTransaction(), kTransactionAborted);
    Host::ProcessPostedMessages();
    EXPECT_THAT(screen.Texts(), testing::Contains(testing::HasSubstr("open again")));
  } else {
    Host::CloseCompanyFile();
    ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBOk);
  }
  ASSERT_TRUE(MultiUserMode());
}

// For suites that run on both kinds of company file.
inline auto BothKinds() { return testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile); }
inline std::string KindName(const testing::TestParamInfo<DBMgr::FileKind>& kind) {
  return kind.param == DBMgr::kIndexedFile ? "Indexed" : "Sql";
}

// A shared file that user 1 has open.
class SharedBooks : public testing::TestWithParam<DBMgr::FileKind> {
 protected:
  Support::OpenCompany company{kOpenShared, 1, {.kind = GetParam()}};
  Rival rival;
  LockReturnInfoType info;
};

}  // namespace Books
