#include <optional>

#include "vaultserve/database.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"

namespace {

using Vaultserve::Connection;
using Vaultserve::Database;

class GlobalTransaction final : public DBMgr::DMTransaction {
 public:
  explicit GlobalTransaction(Connection::Access access) : m_access(access) {}

  void Start() override {
    if (IsOpen()) return;
    m_status = Database::Current().Sql().Begin(m_access);
    if (m_status == kDBOk) m_opening = Database::Current().OpeningNumber();
  }

  int32_t GetStatus() override { return m_status; }
  int32_t Commit() override { return End(&Database::Commit); }
  int32_t Rollback() override { return End(&Database::Rollback); }

 private:
  // Closing the file ends the transaction behind our back.
  bool IsOpen() const { return m_opening == Database::Current().OpeningNumber(); }

  int32_t End(VXDBRetCode (Database::*how)()) {
    if (!IsOpen()) return kDBNotOpen;
    m_opening.reset();
    return (Database::Current().*how)();
  }

  Connection::Access m_access;
  VXDBRetCode m_status = kDBNotOpen;
  std::optional<uint64_t> m_opening;  // The opening of the file in which we began, until we end.
};

constinit std::optional<GlobalTransaction> globalTransaction;

}  // namespace

DBMgr::DMTransaction* DBMgr::DMTransactionHelper::beginGlobalTransaction(ReadOrWriteTransactionType type) {
  if (globalTransaction || !Database::Current().Sql().IsOpen()) return nullptr;
  return &globalTransaction.emplace(type == kWriteTransaction ? Connection::Access::kWrite
                                                              : Connection::Access::kRead);
}

DBMgr::DMTransaction* DBMgr::DMTransactionHelper::getGlobalTransaction() {
  return globalTransaction ? &*globalTransaction : nullptr;
}

void DBMgr::DMTransactionHelper::endGlobalTransaction() {
  if (globalTransaction) globalTransaction->Rollback();
  globalTransaction.reset();
}
