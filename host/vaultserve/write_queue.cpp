/*
 * Orders the users who want the write lock by tickets in the write_queue table, with one row for
 * each attachment. Ask takes or renews our ticket, WaitersBefore lists those whose turn comes
 * earlier, and Leave deletes the row. m_lastAsked is set only while our ticket is unspent, whereas
 * m_hasRow stays set until the row is to be deleted.
 */
#include "vaultserve/write_queue.h"

#include <utility>

namespace Vaultserve {

std::vector<WriteQueue::Waiter> WriteQueue::WaitersBefore(int64_t self, std::optional<uint32_t> writer) {
  struct Row {
    Waiter waiter;
    int64_t ticket, asks;
    bool isWaiting;
  };
  std::vector<Row> rows;
  std::optional<int64_t> ownTicket;
  Query queue(m_users, "SELECT attachment, user, ticket, asks, waiting FROM write_queue ORDER BY ticket");
  while (queue.Next()) {
    const Row row = {{queue.Integer(0), static_cast<int32_t>(queue.Integer(1))},
                     queue.Integer(2),
                     queue.Integer(3),
                     queue.Integer(4) != 0};
    if (row.waiter.attachment == self) {
      ownTicket = row.ticket;
    } else {
      rows.push_back(row);
    }
  }
  // Returning before the exchange below keeps the earlier sightings, so a failed read does not
  // restart anybody's time.
  if (queue.Result() != kDBOk) return {};

  const Clock::time_point now = Clock::now();
  std::unordered_map<int64_t, Sighting> seenBefore = std::exchange(m_sightings, {});
  std::vector<Waiter> before;
  for (const Row& row : rows) {
    // Carried over also for a waiter who is not timed in this round, so that its time goes on
    // running.
    if (const auto seen = seenBefore.find(row.waiter.attachment); seen != seenBefore.end()) {
      m_sightings.insert(*seen);
    }
    // One who asked once and was told no may never ask again: it is waited for only while it waits too.
    const bool counts = (row.isWaiting || row.asks > 0) && static_cast<uint32_t>(row.waiter.userId) != writer;
    const bool comesFirst = !ownTicket || row.ticket < *ownTicket;
    if (counts && comesFirst && m_isAlive(row.waiter.attachment) &&
        IsStillAsking(row.waiter.attachment, row.asks, now)) {
      before.push_back(row.waiter);
    }
  }
  return before;
}

bool WriteQueue::IsStillAsking(int64_t attachment, int64_t asks, Clock::time_point now) {
  auto [sighting, isNew] = m_sightings.try_emplace(attachment, Sighting{asks, now});
  if (!isNew && sighting->second.asks != asks) sighting->second = {asks, now};
  return now - sighting->second.since < kLapse;
}

bool WriteQueue::Ask(int64_t self, int32_t userId) {
  const Clock::time_point now = Clock::now();
  // Leave also clears m_hasRow, so the flag is set after it. With m_lastAsked empty the update is
  // skipped, and the insert gives a ticket behind all the others: 6 where the highest is 5.
  if (m_lastAsked && now - *m_lastAsked >= kLapse) Leave(self);
  m_hasRow = true;

  const bool keptPlace =
      m_lastAsked &&
      m_users.Run("UPDATE write_queue SET asks = asks + 1, waiting = 1 WHERE attachment = ?", self) ==
          kDBOk &&
      m_users.ChangedRows() > 0;
  if (!keptPlace && m_users.Run("INSERT OR REPLACE INTO write_queue(attachment, user, ticket, asks, waiting) "
                                "SELECT ?1, ?2, COALESCE(MAX(ticket), 0) + 1, 0, 1 FROM write_queue",
                                self, userId) != kDBOk) {
    // Without a stored ticket there is nothing to renew, so the next Ask tries the insert again.
    m_lastAsked.reset();
    return false;
  }
  m_lastAsked = now;
  return keptPlace;
}

void WriteQueue::StopWaiting(int64_t self) {
  if (m_lastAsked) m_users.Run("UPDATE write_queue SET waiting = 0 WHERE attachment = ?", self);
}

void WriteQueue::Leave(int64_t self) {
  m_lastAsked.reset();
  // The flag is cleared as it is read, so a second Leave in a row writes nothing.
  if (std::exchange(m_hasRow, false)) m_users.Run("DELETE FROM write_queue WHERE attachment = ?", self);
}

void WriteQueue::Reset() {
  m_lastAsked.reset();
  m_hasRow = false;
  m_sightings.clear();
}

}  // namespace Vaultserve
