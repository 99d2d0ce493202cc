/*
 * Sets, clears and tests named semaphores as rows of a table that the users of a company file
 * share. A row counts as held while its attachment lives, which FindHolder decides for Set and
 * Test alike. Clears go through a list of owed deletions that Set works off before it inserts
 * anything. A refused Set leaves its caller in the waiting queue.
 */
#include "vaultserve/semaphores.h"

#include "vxtools/records/imports/vaultserve_session.h"

namespace Vaultserve {
namespace {

// Set also answers this when the users' database is not joined or storage fails, and Test when its
// read fails.
constexpr int32_t kNobody = 0;

}  // namespace

VXDBRetCode SemaphoreTable::FindHolder(const char* name, int32_t value, std::optional<Holder>& holder) {
  Query row(m_users.Sql(), "SELECT attachment, user FROM semaphores WHERE name = ? AND value = ?", name,
            value);
  holder.reset();
  if (row.Next() && m_users.IsAlive(row.Integer(0)))
    holder = {row.Integer(0), static_cast<int32_t>(row.Integer(1))};
  return row.Result();
}

int32_t SemaphoreTable::Set(Batch semaphores, int32_t userId) {
  if (!m_users.IsJoined()) return kNobody;
  // Made later, an old Clear would undo this Set.
  if (CatchUpOnClears() != kDBOk) return kNobody;

  const auto resource = [&](size_t i) {
    return WaitingLine::Resource{semaphores.names[i], semaphores.values[i]};
  };
  int32_t refusedBy = kNobody;
  std::optional<size_t> refused;
  const auto refuse = [&](size_t i, int32_t holder) {
    refused = i;
    refusedBy = holder;
    return kDBFileInUse;
  };
  const VXDBRetCode result = m_users.Sql().Atomically([&] {
    for (size_t i = 0; i < semaphores.names.size(); ++i) {
      std::optional<Holder> holder;
      VXDBRetCode step = FindHolder(semaphores.names[i], semaphores.values[i], holder);
      // The same user on the same attachment may set it again. Another attachment of that user is
      // refused, and is told the user's own id.
      if (holder && (holder->attachment != m_users.Id() || holder->userId != userId))
        return refuse(i, holder->userId);
      if (!holder) {
        // Free, but perhaps not for us: somebody may have been asking for it longer.
        const std::vector<WaitingLine::Waiter> before =
            m_users.Queue().WaitersBefore(resource(i), m_users.Id());
        if (!before.empty()) return refuse(i, before.front().userId);
      }
      if (step == kDBOk) {
        // A row may already be there: our own, or one of a dead attachment, which FindHolder
        // reports as free.
        step = m_users.Sql().Run("INSERT OR REPLACE INTO semaphores VALUES(?, ?, ?, ?)", semaphores.names[i],
                                 semaphores.values[i], m_users.Id(), userId);
      }
      if (step != kDBOk) return step;
    }
    for (size_t i = 0; i < semaphores.names.size(); ++i) m_users.Queue().Leave(resource(i), m_users.Id());
    return kDBOk;
  });
  // With A free and B held by user 7, the insert of A is undone, B is queued for, and 7 is the
  // answer.
  if (refused) m_users.Queue().Ask(resource(*refused), m_users.Id(), userId, /*waitsNow=*/false);
  return result == kDBOk ? kSemaphoreSet : refusedBy;
}

void SemaphoreTable::Clear(Batch semaphores, int32_t userId) {
  if (!m_users.IsJoined()) return;
  for (size_t i = 0; i < semaphores.names.size(); ++i) {
    m_owedClears.push_back({semaphores.names[i], semaphores.values[i], userId});
  }
  CatchUpOnClears();
}

VXDBRetCode SemaphoreTable::CatchUpOnClears() {
  if (m_owedClears.empty()) return kDBOk;

  // A write that fails here fails the transaction, so the results need no checks of their own.
  const VXDBRetCode result = m_users.Sql().Atomically([&] {
    for (const auto& [name, value, userId] : m_owedClears) {
      m_users.Sql().Run("DELETE FROM semaphores WHERE name = ? AND value = ? AND attachment = ? AND user = ?",
                        name, value, m_users.Id(), userId);
    }
    return kDBOk;
  });
  // After a failure the whole list stays for the next try; deleting a row twice does no harm.
  if (result == kDBOk) m_owedClears.clear();
  return result;
}

int32_t SemaphoreTable::Test(const char* name, int32_t value) {
  if (!m_users.IsJoined()) return kNobody;
  std::optional<Holder> holder;
  FindHolder(name, value, holder);
  return holder ? holder->userId : kNobody;
}

void SemaphoreTable::Forget() { m_owedClears.clear(); }

}  // namespace Vaultserve
