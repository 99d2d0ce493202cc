// How an application makes, opens and closes a company file of the reference host.
//
//   Host::CreateCompanyFile("Books.vxw", {.kind = DBMgr::kSqlFile});
//   Host::LogIn(2);
//   Host::OpenCompanyFile("Books.vxw", kOpenShared);
//
// Processes that share a file must run on one computer. A process may fork while it has a file open, but the
// file stays the parent's: in the child it counts as closed, closing it there (also at exit) lets go of
// nothing of the parent's and says so once in the event log, and opening it there again is kDBFileInUse.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "vxhost/export.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/core/notification.h"

namespace Host {

// What is fixed when a company file is made.
struct CompanyFileLayout {
  DBMgr::FileKind kind = DBMgr::kIndexedFile;

  // The application's own record files whose keys are not 32-bit numbers. The standard files keep their keys.
  // Given an initialiser, as every member is, so that a layout may name only what it changes.
  std::map<int16_t, DBKeyKind> keyKinds = {};

  // The day that a sample company takes for today.
  int32_t sampleDay = 0;
  int32_t sampleMonth = 0;
  int32_t sampleYear = 0;
};

// Makes an empty company file and does not open it. Never overwrites: that is kDBFileExists.
VXHOST_API VXDBRetCode CreateCompanyFile(const char* path, const CompanyFileLayout& layout = {});

// Opens the application's company file as the user who is logged in. kOpenShared is multi-user mode.
VXHOST_API VXDBRetCode OpenCompanyFile(const char* path, OpenMode mode);

// Rolls back what is not committed, and lets go of every lock. Does nothing while no file is open.
VXHOST_API void CloseCompanyFile();

// Sent first thing by CloseCompanyFile: the last chance to write.
struct CNotifyCompanyFileClosing : Notification<CNotifyCompanyFileClosing> {};

// For work that has gone wrong outside the database: the open transaction takes no more writes, and its
// commit rolls back and answers `result`, which is negative or kDBRetry.
VXHOST_API void FailOpenTransaction(VXDBRetCode result);

// A manager beside the current one, for a second file or a second connection to the same. It takes no part in
// the global transaction, and must outlive the sessions that it lends.
VXHOST_API std::unique_ptr<IDBManager> NewDatabaseManager();

}  // namespace Host
