#include "support/company_file.h"

#include <sqlite3.h>

#include <stdexcept>

#include "support/folders.h"
#include "vxhost/choicebox.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"

namespace Support {
namespace {

using Helper = DBMgr::DMTransactionHelper;

constexpr int16_t kUsers = 9;

void Require(int32_t result, const char* action) {
  if (result != 0) throw std::runtime_error(std::string(action) + " failed with " + std::to_string(result));
}

void AddUser(int16_t id) {
  if (id != 1) Host::AddUser(id, ("User " + std::to_string(id)).c_str());
}

}  // namespace

std::string CompanyFilePath() { return ScratchPath("Company.vxw"); }

void CreateCompanyFile(const Host::CompanyFileLayout& layout) {
  Require(Host::CreateCompanyFile(CompanyFilePath().c_str(), layout), "Making the company file");
}

void LogInAs(int16_t userId) {
  // Everybody knows the others' names.
  for (int16_t id = 1; id <= kUsers; ++id) AddUser(id);
  AddUser(userId);
  Host::LogIn(userId);
}

OpenCompany::OpenCompany(OpenMode mode, int16_t userId, const Host::CompanyFileLayout& layout) {
  const VXDBRetCode created = Host::CreateCompanyFile(CompanyFilePath().c_str(), layout);
  Require(created == kDBFileExists ? kDBOk : created, "Making the company file");
  LogInAs(userId);
  Require(Host::OpenCompanyFile(CompanyFilePath().c_str(), mode), "Opening the company file");
}

GlobalTransaction::GlobalTransaction(Kind kind) {
  DBMgr::DMTransaction* transaction =
      Helper::beginGlobalTransaction(kind == kWrite ? Helper::kWriteTransaction : Helper::kReadTransaction);
  if (transaction) transaction->Start();
  Require(transaction ? transaction->GetStatus() : kDBFailed, "Beginning a transaction");
}

GlobalTransaction::~GlobalTransaction() { Helper::endGlobalTransaction(); }

int32_t GlobalTransaction::Commit() { return Helper::getGlobalTransaction()->Commit(); }

std::unique_ptr<IDBManager> ConnectAs(int16_t userId) {
  std::unique_ptr<IDBManager> manager = Host::NewDatabaseManager();
  Require(manager->Open(kOpenShared, userId, CompanyFilePath().c_str(), 0, true), "Connecting");
  return manager;
}

void TamperWithCompanyFile(const std::string& sql) {
  sqlite3* file = nullptr;
  sqlite3_open_v2(CompanyFilePath().c_str(), &file, SQLITE_OPEN_READWRITE, nullptr);
  const int result = sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(file);
  Require(result, "Tampering");
}

}  // namespace Support
