// One manager's presence among the users of a company file: its share of the file, the global write lock and
// the semaphores.
//
// None of that may wait for a write or be rolled back with one. Presence, the global write lock and each
// user's life sign are byte locks on the company file itself, which deleting a name cannot take away. Who is
// in, who holds the global write lock, who holds each semaphore, who waits for what and the names that the
// users logged in with are tables in the scratch database "<file>-users" beside it. A row there counts only
// while its attachment still holds its own byte of the company file exclusively, which is how a dead process
// loses everything at once; anybody who may read the file can take a shared lock on any byte, so a byte alone
// never names a user, and no wait for one is longer than a few seconds. The last user to leave deletes the
// database, and so does the first to come after a crash. Those who wait for the global write lock or a
// semaphore are given it in turn (waiting_line.h).
//
// While others are in, a newcomer joins only the very files that they use: if the users' database is
// missing, damaged or not theirs, it is told kDBFileInUse, and once they have all left the next one to come
// makes a new one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vaultserve/connection.h"
#include "vaultserve/lock_file.h"
#include "vaultserve/waiting_line.h"

namespace Vaultserve {

// The files of the users' database of a shared company file, which stand beside it while it is open: the
// database, its log and its shared memory.
std::array<std::string, 3> UsersFiles(const std::string& companyPath);

class Attachment {
 public:
  struct Semaphores {
    std::span<const char* const> names;
    std::span<const int32_t> values;
  };

  Attachment() = default;
  ~Attachment() { Leave(true); }

  // `companyPath` is canonical. Without a `userId` the attachment is anonymous.
  VXDBRetCode Join(const std::string& companyPath, OpenMode mode, std::optional<int32_t> userId);
  void Leave(bool tidyUp);

  // Unique among the attachments that this one will ever meet.
  int64_t Id() const { return m_id; }
  bool IsShared() const { return m_isShared; }

  bool IsUserAttached(int32_t userId, const char* computerName);

  // As DBMgr::IFileManager::LockForWriting. While the lock changes hands among those who wait, a refusal
  // waits a little for our turn, so that the library's pause between its tries does not cost us the turn.
  bool LockForWriting(uint32_t& userId);
  bool UnlockForWriting(uint32_t userId);

  // Whether LockForWriting has been refused for a while though no user held the lock: somebody who is no
  // user keeps it, and would be waited for in vain.
  bool IsKeptFromWritingByNobody() const;

  // As the semaphore operations of IVDBSession. A semaphore that is free is still refused to whoever comes
  // after a user who keeps asking for it, and that user is named as its holder.
  int32_t Set(Semaphores semaphores, int32_t userId);
  void Clear(Semaphores semaphores, int32_t userId);
  int32_t Test(const char* name, int32_t value);

  // Nobody hears of a Clear that fails, so it is kept, and made again by this and before every Set and Clear.
  VXDBRetCode CatchUpOnClears();

  // The name by which this attachment's user `userId` is known to the other users of the file, from now
  // until the attachment leaves. Joining names the user that it attaches. An empty name takes it back.
  VXDBRetCode NameUser(int32_t userId, std::string_view name);
  // The name that the latest of the other attachments that are alive gave its user `userId`, if any did.
  std::optional<std::string> NameOfUserWhoIsIn(int32_t userId);

  // How far this user has read the notices, and how far the slowest of all users has.
  void SetLastNoticeRead(int64_t notice);
  int64_t LastNoticeReadByAll();

 private:
  struct Holder {
    int64_t attachment;
    int32_t userId;
  };

  struct OwedClear {
    std::string name;
    int32_t value;
    int32_t userId;
  };

  // May find that we are alone after all.
  VXDBRetCode OpenSharedUsers(bool& isAlone, mode_t permissions);
  // `makesThem`, or only reads what others have made.
  VXDBRetCode OpenUsers(mode_t permissions, bool makesThem);
  VXDBRetCode Register(std::optional<int32_t> userId);
  VXDBRetCode Forget(int64_t attachment);
  VXDBRetCode ForgetTheDead();
  void DeleteUsersFiles() const;

  // The users' database may outlive a joining (OpenUsers), so it is the locks that tell.
  bool IsJoined() const { return m_locks.IsOpen(); }
  bool IsAlive(int64_t attachment) const;
  bool TakeWriteLock(uint32_t userId);
  std::optional<uint32_t> Writer();  // The user who holds the global write lock, if any user does.
  VXDBRetCode FindHolder(const char* name, int32_t value, std::optional<Holder>& holder);

  std::string m_companyPath;
  LockFile m_locks;
  Connection m_users;
  bool m_usersAreShared = false;  // Whether m_users is the file beside the company file, or is in memory.
  int64_t m_id = 0;
  bool m_isShared = false;
  bool m_readsOnly = false;          // Whether the company file is open for shared locks only.
  std::optional<uint32_t> m_writer;  // For whom we hold the global write lock.
  // Since when our refusals have found no user holding the global write lock.
  std::optional<std::chrono::steady_clock::time_point> m_keptByNobodySince;
  WaitingLine m_waitingLine{m_users, [this](int64_t attachment) { return IsAlive(attachment); }};
  std::optional<std::vector<WaitingLine::Waiter>> m_refusedBehind;  // Before us at the last refusal to write.
  std::vector<OwedClear> m_owedClears;
};

}  // namespace Vaultserve
