// The global write lock among the users of a company file: a byte lock on the company file, beside it a byte
// that names the attachment who holds it, and in the users' database (users_database.h) for whom each
// attachment writes and who waits for it. Anybody who may read the file can lock the bytes, but only
// exclusive locks, which need the right to write it, count.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "vaultserve/presence.h"
#include "vaultserve/waiting_line.h"

namespace Vaultserve {

class GlobalWriteLock {
 public:
  // `presence` stays the caller's, and outlives this; so does its users' database.
  explicit GlobalWriteLock(Presence& presence) : m_presence(presence), m_users(presence.Users()) {}

  // As DBMgr::IFileManager::LockForWriting. While the lock changes hands among those who wait, a refusal
  // waits a little for our turn, so that the library's pause between its tries does not cost us the turn.
  bool Lock(uint32_t& userId);
  bool Unlock(uint32_t userId);

  // Whether Lock has been refused for a while though no user held the lock: somebody who is no user keeps
  // it, and would be waited for in vain.
  bool IsKeptFromWritingByNobody() const;

  // Once the company file is closed: what we held went with its locks.
  void Forget();

 private:
  struct SeenWriter {
    int64_t attachment;
    uint32_t userId;
    std::chrono::steady_clock::time_point since;
  };

  std::optional<uint32_t> Writer();  // The user who holds the global write lock, if any user does.
  // Those who wait for the lock before us, past `writer` and those who have spent their tickets.
  std::vector<WaitingLine::Waiter> WaitersBefore(std::optional<uint32_t> writer);
  // Both take the byte and, once they have it, hold the lock for `userId`. The first lets go of the byte
  // again, and answers false, where somebody waits for it before us.
  bool TakeWhileNobodyWaits(uint32_t userId);
  bool Take(uint32_t userId);
  void Hold(uint32_t userId);

  Presence& m_presence;
  UsersDatabase& m_users;
  std::optional<uint32_t> m_writer;        // For whom we hold it.
  std::optional<uint32_t> m_namedFor;      // For whom our row of the users' table says that we write.
  bool m_marksSpentTicket = false;         // Whether we hold the mark of a spent ticket.
  std::optional<SeenWriter> m_seenWriter;  // Whom Writer() found last, and since when.
  std::optional<std::vector<WaitingLine::Waiter>> m_refusedBehind;  // Before us at the last refusal.
  // Since when our refusals have found no user holding the lock.
  std::optional<std::chrono::steady_clock::time_point> m_keptByNobodySince;
};

}  // namespace Vaultserve
