// One manager's presence among the users of a company file, and the users' database where they meet.
//
// Being in may not wait for a write or be rolled back with one. Who is in and who is alive are byte locks on
// the company file itself, which deleting a name cannot take away; so is the global write lock
// (global_write_lock.h). The rest, who is attached, who holds each semaphore (semaphores.h) and who waits for
// what, and the names that the users logged in with, are tables in the scratch database "<file>-users"
// beside it. A row there counts only while its attachment still holds its own byte of the company file
// exclusively, which is how a dead process loses everything at once; anybody who may read the file can take a
// shared lock on any byte, so a byte alone never names a user, and no wait for one is longer than a few
// seconds. The last user to leave deletes the database, and so does the first to come after a crash. Those
// who wait for the global write lock or a semaphore are given it in turn (waiting_line.h).
//
// While others are in, a newcomer joins only the very files that they use: if the users' database, the log or
// the index is missing, damaged or not theirs, it is told kDBFileInUse, and once they have all left the next
// one to come makes a new one. The same holds for one who finds another file at the company file's name,
// while the users of the file that stood there before still hold the files beside it. Whoever may write the
// company file may write the users' database too: it runs none of its triggers or views here, and a
// database whose tables or indexes are not the ones that the host makes counts as damaged, also when they
// are changed while the users are in.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vaultserve/companions.h"
#include "vaultserve/connection.h"
#include "vaultserve/range_locks.h"
#include "vaultserve/waiting_line.h"

namespace Vaultserve {

// Those who join or leave hold the gate for a few milliseconds. Whoever holds it for longer is no user of
// ours, and waiting for it would never end.
inline constexpr std::chrono::milliseconds kLongestGateWait = std::chrono::seconds(3);

// Takes the gate of the company file open in `file`, for as long as it passes from one user to the next:
// many who come at once are let in in turn, however many they are. Refused once one holder has kept it for
// kLongestGateWait, and at once where `file` may not be written.
bool TakeGate(RangeLocks& file);
// Lets go of what TakeGate took.
void LetGoOfGate(RangeLocks& file);

class Presence {
 public:
  Presence() = default;
  ~Presence() { Leave(false); }

  Presence(const Presence&) = delete;
  Presence& operator=(const Presence&) = delete;

  // Joining is two steps, with SQLite's opening of the company file between them (open_file.h), and the gate
  // held by the caller throughout. Enter takes this user's presence among the file's users, through `file`,
  // which stays the caller's and open until Leave; it also decides whether the user is alone, and checks that
  // the files beside the company file at `companyPath` (canonical) are those that the others use. A user who
  // may not write the file takes shared locks only, and is let in alone.
  VXDBRetCode Enter(RangeLocks& file, const std::string& companyPath, OpenMode mode, bool mayWrite);
  // Joins the users' database, made with `permissions` where it is new. Without a `userId` the attachment is
  // anonymous.
  VXDBRetCode Join(std::optional<int32_t> userId, mode_t permissions);
  // Lets go of the users' database. With `holdsGate` it also finds out whether this user is the last to
  // leave, which it answers; the last deletes the users' files that it joined, those that are still at their
  // names. The locks that Enter took are the caller's to end, by closing `file`.
  bool Leave(bool holdsGate);
  // The same in a forked child, where the users' database, the locks and the places in line are the parent's:
  // forgets them, and touches none.
  void LeaveToParent();

  // The users' database may outlive a joining (OpenUsers), so it is the locks that tell.
  bool IsJoined() const { return m_file != nullptr; }

  // Unique among the attachments that this one will ever meet.
  int64_t Id() const { return m_id; }
  bool IsShared() const { return m_isShared; }

  // Whether the attachment still holds its byte. Only while joined.
  bool IsAlive(int64_t attachment) const;

  bool IsUserAttached(int32_t userId, const char* computerName);

  // The name by which this attachment's user `userId` is known to the other users of the file, from now
  // until the attachment leaves. Joining names the user that it attaches. An empty name takes it back.
  VXDBRetCode NameUser(int32_t userId, std::string_view name);
  // The name that the latest of the other attachments that are alive gave its user `userId`, if any did.
  std::optional<std::string> NameOfUserWhoIsIn(int32_t userId);

  // How far this user has read the notices, and how far the slowest of all users has.
  void SetLastNoticeRead(int64_t notice);
  int64_t LastNoticeReadByAll();

  // What the global write lock and the semaphores keep among the same users. The file only while joined.
  RangeLocks& File() const { return *m_file; }
  Connection& UsersDatabase() { return m_users; }
  WaitingLine& Queue() { return m_waitingLine; }

 private:
  VXDBRetCode OpenSharedUsers(mode_t permissions);
  // For one who finds itself alone on the file: kDBFileInUse while the files beside it are held by the users
  // of another file that stood at its name. Otherwise what they left is cleared away.
  VXDBRetCode ClearAway();
  // `makesThem`, or only reads what others have made.
  VXDBRetCode OpenUsers(mode_t permissions, bool makesThem);
  VXDBRetCode Register(std::optional<int32_t> userId);
  VXDBRetCode Forget(int64_t attachment);
  VXDBRetCode ForgetTheDead();
  void ForgetJoining();
  // Whatever stands at the names of the users' files, which only one who has the file to itself may delete.
  void DeleteUsersFiles() const;

  std::string m_companyPath;
  RangeLocks* m_file = nullptr;  // The company file, between Enter and Leave.
  Connection m_users;
  bool m_usersAreShared = false;  // Whether m_users is the file beside the company file, or is in memory.
  int64_t m_id = 0;
  bool m_isShared = false;
  bool m_isAlone = false;
  bool m_readsOnly = false;                      // Whether the company file is open for shared locks only.
  std::optional<RangeLocks::Range> m_theirMark;  // That of the users who were in when we entered.
  std::vector<Place> m_joinedFiles;              // The shared users' files, as they were when joined.
  WaitingLine m_waitingLine{m_users, [this](int64_t attachment) { return IsAlive(attachment); }};
};

}  // namespace Vaultserve
