// A real company file in the test's scratch folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vxhost/company_file.h"

namespace Support {

// Where the file is, and making it. Make it, then start the child processes, and only then open it: an open
// file must not cross a fork. Everything here throws when it fails.
std::string CompanyFilePath();
void CreateCompanyFile(const Host::CompanyFileLayout& layout = {});

// Logs in as a user of the company file, as OpenCompany does, for a test that opens the file itself.
void LogInAs(int16_t userId);

// The company file, open for a scope; it is made with `layout` if it is not there yet. User 1 is "Admin", and
// any other user n is "User n".
//
//   Support::OpenCompany company;                              // Alone, in an indexed file.
//   Support::OpenCompany company({.kind = DBMgr::kSqlFile});
//   Support::OpenCompany company(kOpenShared, 2);              // Multi-user mode, as user 2.
class OpenCompany {
 public:
  explicit OpenCompany(const Host::CompanyFileLayout& layout = {}) : OpenCompany(kOpenExclusive, 1, layout) {}
  OpenCompany(OpenMode mode, int16_t userId, const Host::CompanyFileLayout& layout = {});
  ~OpenCompany() { Host::CloseCompanyFile(); }

  OpenCompany(const OpenCompany&) = delete;
  OpenCompany& operator=(const OpenCompany&) = delete;
};

// The database manager's global transaction, without the brackets around it. It is rolled back unless it is
// committed.
class GlobalTransaction {
 public:
  enum Kind { kRead, kWrite };

  explicit GlobalTransaction(Kind kind);
  ~GlobalTransaction();

  GlobalTransaction(const GlobalTransaction&) = delete;
  GlobalTransaction& operator=(const GlobalTransaction&) = delete;

  int32_t Commit();
};

// Another user's connection to the shared file, in this process. It holds locks and semaphores of its own.
std::unique_ptr<IDBManager> ConnectAs(int16_t userId);

// Runs SQL on the file behind the manager's back, to damage it or to plant a trigger that fails a write.
void TamperWithCompanyFile(const std::string& sql);

}  // namespace Support
