// The users' database of a company file, where its users meet. Who is attached, who holds each semaphore
// (semaphores.h) and who waits for what, and the names that the users logged in with, are tables in the
// scratch database "<file>-users" beside it. A row there counts only while its attachment is alive, which a
// byte lock on the company file tells (presence.h), so that a dead process loses everything at once. The last
// user to leave deletes the database, and so does the first to come after a crash. Those who wait for the
// global write lock or a semaphore are given it in turn (waiting_line.h).
//
// Whoever may write the company file may write the users' database too: it runs none of its triggers or views
// here, and a database whose tables or indexes are not the ones that the host makes counts as damaged, also
// when they are changed while the users are in.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vaultserve/companions.h"
#include "vaultserve/connection.h"
#include "vaultserve/waiting_line.h"

namespace Vaultserve {

class UsersDatabase {
 public:
  // `holdsLifeSign` tells whether another attachment still holds its byte of the company file (presence.h).
  explicit UsersDatabase(std::function<bool(int64_t attachment)> holdsLifeSign)
      : m_holdsLifeSign(std::move(holdsLifeSign)) {}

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
  // Attaches this user, forgetting the dead first. Without a `userId` the attachment is anonymous.
  // `takeLifeSign` takes the byte by which the new attachment shows that it is alive, as soon as it has its
  // number, and answers kDBOk once it has it.
  VXDBRetCode Register(std::optional<int32_t> userId,
                       const std::function<VXDBRetCode(int64_t attachment)>& takeLifeSign);
  // Lets go of the users' database. The last to leave deletes the users' files that it joined, those that
  // are still at their names.
  void Leave(bool isLast);
  // The same in a forked child, where the users' database is the parent's: forgets it, and touches nothing.
  void LeaveToParent();
  // Whatever stands at the names of the users' files beside the company file at `companyPath`, which only one
  // who has the file to itself may delete.
  static void DeleteFiles(const std::string& companyPath);

  // The connection may outlive a joining (OpenUsers), so its being open does not tell: joined from an
  // opening that succeeded until Leave.
  bool IsJoined() const { return m_isJoined; }

  // Whether it is the file beside the company file, which its other users share. Only while joined.
  bool IsShared() const { return m_isJoined && m_usersAreShared; }

  // Unique among the attachments that this one will ever meet.
  int64_t Id() const { return m_id; }

  // Whether the attachment still holds its byte. Only while joined.
  bool IsAlive(int64_t attachment) const { return attachment == m_id || m_holdsLifeSign(attachment); }

  bool IsUserAttached(int32_t userId, const char* computerName);

  // The name by which this attachment's user `userId` is known to the other users of the file, from now
  // until the attachment leaves. Joining names the user that it attaches. An empty name takes it back.
  VXDBRetCode NameUser(int32_t userId, std::string_view name);
  // The name that the latest of the other attachments that are alive gave its user `userId`, if any did.
  std::optional<std::string> NameOfUserWhoIsIn(int32_t userId);

  // How far this user has read the notices, and how far the slowest of all users has.
  void SetLastNoticeRead(int64_t notice);
  int64_t LastNoticeReadByAll();

  // What the global write lock and the semaphores keep among the same users. Only while joined.
  Connection& Sql() { return m_sql; }
  WaitingLine& Queue() { return m_waitingLine; }

 private:
  // `makesThem`, or only reads what others have made.
  VXDBRetCode OpenUsers(mode_t permissions, bool isShared, bool makesThem);
  VXDBRetCode Attach(std::optional<int32_t> userId,
                     const std::function<VXDBRetCode(int64_t attachment)>& takeLifeSign);
  VXDBRetCode Forget(int64_t attachment);
  VXDBRetCode ForgetTheDead();
  void ForgetJoining();

  std::function<bool(int64_t)> m_holdsLifeSign;
  std::string m_companyPath;
  Connection m_sql;
  bool m_usersAreShared = false;  // Whether m_sql is the file beside the company file, or is in memory.
  bool m_isJoined = false;
  int64_t m_id = 0;
  std::vector<Place> m_joinedFiles;  // The shared users' files, as they were when joined.
  WaitingLine m_waitingLine{m_sql, [this](int64_t attachment) { return IsAlive(attachment); }};
};

}  // namespace Vaultserve
