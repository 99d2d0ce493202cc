// A company file as this process has it open: the one object that opens it, lets SQLite near it, keeps it
// safe while it is open, and closes it.
//
// Opening takes these steps in this order, and closing gives each back in the reverse order:
//
//   1. The file is opened once, by this object's own descriptor, and is known from then on by where it lies
//      on the disk. It must be a regular file with one name, and bear a company file's header
//      (file_header.h), before SQLite is let near it: SQLite's first read may already write.
//   2. The gate, presence among its users, and their mark on the files beside it (presence.h).
//   3. The share modes of the file and of those beside it that are there, held through the platform layer,
//      whose table of open files then keeps any call in this process from taking SQLite's locks away.
//   4. SQLite opens the file, and the caller reads what it needs of it.
//   5. The users' database is joined (users_database.h).
//   6. The guard is raised (below), with the share modes of what SQLite made, and the gate is let go.
//
// Closing takes the gate again, lowers the guard, leaves the users' database, moves the log in as the last to
// leave, lets SQLite close, removes what is still this file's beside it as the last, and lets go of the share
// modes; closing the descriptor, last, ends presence and the marks.
//
// The guard keeps the open file safe from those who would treat it as a plain file. The latest commits are
// in the log beside the file, until the last connection to close moves them in and deletes the log. That has
// two dangers:
//   - A copy of the open file would lack them, and so would the file under a new name. So it cannot be read,
//     replaced, moved or deleted through the platform layer: that is a sharing violation.
//   - SQLite tells who is last by a lock that the system takes away when the process closes any descriptor of
//     the file. Another user would then delete the log that we go on committing to. So we hold that lock once
//     more, in a way that lasts.
// The files beside it (companions.h) are in use for as long as it is, and are kept in the same way: a log
// deleted or replaced under a writer takes every commit since the last checkpoint with it, and a second index
// or users' database lets two users past each other. What cannot be kept from a shell is found out: a user
// whose file, log or index has been deleted, moved or replaced, or has had a link put in its place, learns of
// it at its next commit, which fails.
//
// SQLite deletes the files beside a file by their names, and does not move the log in for a file that has
// moved, so the last user to leave does both itself: the log goes into the file through SQLite's own
// descriptors, wherever the file is now, and only what is still this file's is deleted. No log is left for
// another file to take for its own. All that is done while nobody else has the index open, and nobody can
// open it: a log whose index another process has open may be another file's too, and is left to SQLite. The
// emptied log and its index stay beside another file that has taken the name, whose users may be on their
// way to them.
#pragma once

#include <sys/types.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vaultserve/companions.h"
#include "vaultserve/connection.h"
#include "vaultserve/presence.h"
#include "vaultserve/range_locks.h"
#include "vxplatform/files/file.h"
#include "vxtools/core/imports/vaultserve.h"

namespace Vaultserve {

class OpenFile {
 public:
  // `sql` and `presence` stay the caller's; this object opens and closes them.
  OpenFile(Connection& sql, Presence& presence) : m_sql(sql), m_presence(presence) {}
  ~OpenFile() { Close(false); }

  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens the file at `path`, which is canonical. `read` runs once SQLite has the file, before the users'
  // database is joined; its failure refuses the file, which is then left as it was found, as far as SQLite
  // lets it be. kDBFileInUse for a file with a second name, which is written to the event log, and for one
  // that another file takes the place of while it is opened. Everything that failed is closed again.
  // A user who may not read the file, may not write it and asks to share it, or may not make the files beside
  // it in its folder is refused with kDBFailed; the event log says why, and so does the last I/O error. One
  // who may only read it has it alone, for reading: the log says so, and every save answers kDBReadOnly.
  VXDBRetCode Open(const std::string& path, OpenMode mode, std::optional<int32_t> userId,
                   const std::function<VXDBRetCode()>& read);

  // Gives everything back. In a hurry it waits for nobody, and leaves the tidying up to the next to come.
  // In a child of a fork it gives nothing back, for all of it is the parent's: it forgets the file, says so
  // in the event log, and leaves the file, its locks and the files beside it as they are. The child cannot
  // open that file again, since SQLite would take the parent's locks for its own: that is kDBFileInUse.
  void Close(bool inAHurry);

  // kDBOk while the file, its log and its index are still those at their names; kDBNoSuchFile once one has
  // been deleted or replaced, which is written to the event log. Asked before each commit.
  VXDBRetCode CheckInPlace() const;

 private:
  static std::array<HANDLE, kCompanions.size()> MissingHandles() {
    std::array<HANDLE, kCompanions.size()> handles;
    handles.fill(INVALID_HANDLE_VALUE);
    return handles;
  }

  VXDBRetCode OpenOnce(const std::string& path);
  // Holds the share mode of each file beside it that is there and not yet held. kDBFileInUse where somebody
  // has one open as a plain file; kDBFailed, written to the event log, where one cannot be opened to write.
  VXDBRetCode HoldCompanions();
  VXDBRetCode RaiseGuard();
  // Moves the log in, as the last user to leave, and says in the event log when it cannot.
  bool MoveLogIn();
  // Removes the log and the index, while they are still this file's, once nobody else has the file open
  // through SQLite. With `onlyWhatSqliteMade`, only those that were not there before the opening.
  void RemoveFilesBeside(bool onlyWhatSqliteMade);
  // Whether a file other than this one stands at its name, or what stands there cannot be told. A link does
  // not count: SQLite names the files beside a file after where a link leads.
  bool IsAnotherFileAtName() const;
  void LeaveToParent();

  Connection& m_sql;
  Presence& m_presence;
  RangeLocks m_file;
  std::string m_path;
  std::optional<Place> m_place;   // Where the file itself lay when it was opened.
  uint64_t m_forkGeneration = 0;  // That of the process which opened it.
  mode_t m_permissions = 0;
  bool m_mayWrite = false;
  int m_whyMayNotWrite = 0;  // The errno of the attempt to open the file to write, where it failed.
  bool m_isRefused = false;
  // Which of SQLite's files stood beside the file before SQLite opened it.
  bool m_hadLog = false;
  bool m_hadIndex = false;
  HANDLE m_shareMode = INVALID_HANDLE_VALUE;
  std::array<HANDLE, kCompanions.size()> m_companionModes = MissingHandles();
  std::vector<Place> m_places;  // Its log and its index, where SQLite found or made them.
  std::vector<std::pair<dev_t, ino_t>> m_leftToParent;  // The files that this child left to its parent.
};

}  // namespace Vaultserve
