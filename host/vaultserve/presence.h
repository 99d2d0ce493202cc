// One manager's presence among the users of a company file: the byte locks by which it comes in, shows that
// it is alive and leaves, and the order in which it joins and leaves the users' database (users_database.h).
//
// Being in may not wait for a write or be rolled back with one. Who is in and who is alive are byte locks on
// the company file itself, which deleting a name cannot take away; so is the global write lock
// (global_write_lock.h). A row of the users' database counts only while its attachment still holds its own
// byte of the company file exclusively, which is how a dead process loses everything at once; anybody who may
// read the file can take a shared lock on any byte, so a byte alone never names a user, and no wait for one
// is longer than a few seconds.
//
// While others are in, a newcomer joins only the very files that they use: if the users' database, the log or
// the index is missing, damaged or not theirs, it is told kDBFileInUse, and once they have all left the next
// one to come makes a new one. The same holds for one who finds another file at the company file's name,
// while the users of the file that stood there before still hold the files beside it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "vaultserve/connection.h"
#include "vaultserve/range_locks.h"
#include "vaultserve/users_database.h"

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

  // The users' database may outlive a joining (UsersDatabase::Open), so it is the locks that tell.
  bool IsJoined() const { return m_file != nullptr; }

  // What the global write lock keeps among the same users: the file only while joined, and the users'
  // database.
  RangeLocks& File() const { return *m_file; }
  UsersDatabase& Users() { return m_users; }

 private:
  VXDBRetCode OpenSharedUsers(mode_t permissions);
  // For one who finds itself alone on the file: kDBFileInUse while the files beside it are held by the users
  // of another file that stood at its name. Otherwise what they left is cleared away.
  VXDBRetCode ClearAway();
  // Takes the byte by which the attachment shows that it is alive.
  VXDBRetCode TakeLifeSign(int64_t attachment);
  // Whether the attachment still holds its byte. Only while joined.
  bool HoldsLifeSign(int64_t attachment) const;
  void ForgetJoining();

  std::string m_companyPath;
  RangeLocks* m_file = nullptr;  // The company file, between Enter and Leave.
  UsersDatabase m_users{[this](int64_t attachment) { return HoldsLifeSign(attachment); }};
  bool m_isShared = false;
  bool m_isAlone = false;
  bool m_readsOnly = false;                      // Whether the company file is open for shared locks only.
  std::optional<RangeLocks::Range> m_theirMark;  // That of the users who were in when we entered.
};

}  // namespace Vaultserve
