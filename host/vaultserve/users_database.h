// The users' database of a company file, where its users meet: who is attached, who holds each semaphore
// (semaphores.h) and who waits for what, and the names that the users logged in with, are tables in the
// scratch database "<file>-users" beside it. A row there counts only while its attachment is alive, which
// its presence among the users tells (presence.h), so a dead process loses everything at once. The last user
// to leave deletes the database, and so does the first to come after a crash.
//
// Whoever may write the company file may write the users' database too: it runs none of its triggers or views
// here, and a database whose tables or indexes are not the ones that the host makes counts as damaged, also
// when they are changed while the users are in.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "vaultserve/companions.h"
#include "vaultserve/connection.h"

namespace Vaultserve {

class UsersDatabase {
 public:
  UsersDatabase() = default;

  UsersDatabase(const UsersDatabase&) = delete;
  UsersDatabase& operator=(const UsersDatabase&) = delete;

  // Joining and leaving, in the turns that Presence gives them (presence.h).
  //
  // Opens the users' database of the company file at `companyPath`: the file beside it where `isShared`,
  // made with `permissions` where it is new, and otherwise one in memory. `makesThem`, or only reads what
  // others have made.
  VXDBRetCode Open(const std::string& companyPath, bool isShared, bool makesThem, mode_t permissions);
  // Notes where the shared users' files lie now, the only ones that the last to leave deletes. False while
  // one of them is missing.
  bool NoteJoinedFiles();
  // Lets go of the users' database. The last to leave deletes the users' files that it joined, those that
  // are still at their names.
  void Leave(bool isLast);
  // The same in a forked child, where the users' database is the parent's: forgets it, and touches nothing.
  void LeaveToParent();
  // Whatever stands at the names of the users' files beside the company file at `companyPath`, which only one
  // who has the file to itself may delete.
  static void DeleteFiles(const std::string& companyPath);

  // Between an opening that succeeded and Leave.
  bool IsJoined() const { return m_isJoined; }

  // What the global write lock and the semaphores keep among the same users. Only while joined.
  Connection& Sql() { return m_sql; }

 private:
  // `makesThem`, or only reads what others have made.
  VXDBRetCode OpenUsers(mode_t permissions, bool isShared, bool makesThem);
  void ForgetJoining();

  std::string m_companyPath;
  Connection m_sql;
  bool m_usersAreShared = false;  // Whether m_sql is the file beside the company file, or is in memory.
  bool m_isJoined = false;
  std::vector<Place> m_joinedFiles;  // The shared users' files, as they were when joined.
};

}  // namespace Vaultserve
