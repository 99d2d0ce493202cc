// Keeps an open company file safe from those who would treat it as a plain file.
//
// The latest commits are in the log beside the file, until the last connection to close moves them in and
// deletes the log. That has two dangers:
//   - A copy of the open file would lack them, and so would the file under a new name. So it cannot be read,
//     replaced, moved or deleted through the platform layer: that is a sharing violation.
//   - SQLite tells who is last by a lock that the system takes away when the process closes any descriptor of
//     the file. Another user would then delete the log that we go on committing to. So we hold that lock once
//     more, in a way that lasts.
//
// The files beside it are in use for as long as it is, and are kept in the same way: a log deleted or
// replaced under a writer takes every commit since the last checkpoint with it, and a second index or users'
// database lets two users past each other.
#pragma once

#include <string>
#include <vector>

#include "vaultserve/lock_file.h"
#include "vxplatform/files/file.h"
#include "vxtools/core/imports/vaultserve.h"

namespace Vaultserve {

class Connection;

// The files that stand beside an open company file for as long as it is open, named from its path: SQLite's
// log and index, and the users' database with its own two (attachment.h). Each comes and goes with its users,
// so some may be missing.
std::vector<std::string> CompanionsOf(const std::string& companyPath);

// Whether each of the files that SQLite keeps beside a database, its log, its index and its journal, is a
// regular file of its own, or missing. SQLite would wait for ever on a pipe in their place, or fail at every
// save on a folder or a link, though the opening succeeded. (The users' database needs no such check: the
// first to come deletes whatever is at its names, and others join only the files that those who are in hold.)
bool AreSqliteFilesBesideRegular(const std::string& path);

// Whether the names of all the companions, and the journal that the users' database may have before its log,
// can be made beside the file. Theirs are longer than its own, too long for the folder when its own comes
// near the longest there is.
bool HasRoomForCompanionNames(const std::string& companyPath);

// Which of the files that SQLite makes beside a database in WAL mode are there: the log, and its index.
struct SqliteFilesBeside {
  static SqliteFilesBeside Of(const std::string& path);

  bool log = false;
  bool index = false;
};

// Takes away what an opening of the file that failed has made beside it: those of SQLite's files that were
// not there `before`, as long as no connection has the file open. A log that holds anything stays.
void DeleteWhatAFailedOpeningMade(const std::string& path, SqliteFilesBeside before);

class FileGuard {
 public:
  // For a file that a connection has open in WAL mode, and its attachment joined. kDBFileInUse while somebody
  // reads it, or a companion, as a plain file.
  VXDBRetCode Raise(const std::string& path);

  // Ends the guard of the file, if it was raised, and the connection, in the one order that is safe.
  void LowerAndClose(Connection& sql);

  // Ends the guard of the companions. Only once the attachment has left too: closing a descriptor of a file
  // takes away the locks that SQLite holds on it for this process.
  void LowerCompanions();

 private:
  LockFile m_file;
  HANDLE m_shareMode = INVALID_HANDLE_VALUE;
  std::vector<std::string> m_companions;  // Those that this guard holds.
};

}  // namespace Vaultserve
