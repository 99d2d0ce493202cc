/*
 * Keeps a first-come order for each resource in the waiting_line table, which the users of a file
 * share. Ask writes or renews our row, WaitersBefore reads the rows of the others, and
 * StopWaiting, Granted and Leave wind our claim down. Two maps in memory go with the table:
 * m_places for our own tickets, and m_sightings for when another waiter's count of asks was last
 * seen to change.
 */
#include "vaultserve/waiting_line.h"

#include <utility>

#include "vxplatform/time/clock.h"

namespace Vaultserve {

std::vector<WaitingLine::Waiter> WaitingLine::WaitersBefore(const Resource& what, int64_t self,
                                                            std::optional<int32_t> holder) {
  struct Row {
    Waiter waiter;
    int64_t ticket, asks;
    bool isWaiting;
  };
  std::vector<Row> rows;
  std::optional<int64_t> ownTicket;
  Query line(m_users,
             "SELECT attachment, user, ticket, asks, waiting FROM waiting_line WHERE name = ? AND value = ? "
             "ORDER BY ticket",
             what.name, what.value);
  while (line.Next()) {
    const Row row = {{line.Integer(0), static_cast<int32_t>(line.Integer(1))},
                     line.Integer(2),
                     line.Integer(3),
                     line.Integer(4) != 0};
    if (row.waiter.attachment == self) {
      ownTicket = row.ticket;
    } else {
      rows.push_back(row);
    }
  }
  if (line.Result() != kDBOk) return {};
  if (rows.empty()) {
    // With nobody else in line the timings go too, so the map keeps no entry for a name that
    // others no longer wait for.
    m_sightings.erase(what);
    return {};
  }

  const Microseconds now = Platform::CurrentClock().SteadyMicroseconds();
  Sightings& sightings = m_sightings[what];
  // Rebuilt from the rows just read, so a waiter whose row is gone is forgotten, and is timed
  // afresh if it comes back.
  Sightings seenBefore = std::exchange(sightings, {});
  std::vector<Waiter> before;
  for (const Row& row : rows) {
    if (const auto seen = seenBefore.find(row.waiter.attachment); seen != seenBefore.end()) {
      sightings.insert(*seen);
    }
    // One who asked once and was told no may never ask again: it is waited for only while it waits too.
    const bool counts = (row.isWaiting || row.asks > 0) && row.waiter.userId != holder;
    const bool comesFirst = !ownTicket || row.ticket < *ownTicket;
    if (counts && comesFirst && m_isAlive(row.waiter.attachment) &&
        IsStillAsking(sightings, row.waiter.attachment, row.asks, now)) {
      before.push_back(row.waiter);
    }
  }
  return before;
}

// A first sighting passes, and any change of the count restarts the time, also a fall, since a new
// ticket sets it back to 0. Seen with 2 asks at 10 s and still with 2 at 13 s, a waiter has used
// up kLapse and is passed over.
bool WaitingLine::IsStillAsking(Sightings& sightings, int64_t attachment, int64_t asks, Microseconds now) {
  auto [sighting, isNew] = sightings.try_emplace(attachment, Sighting{asks, now});
  if (!isNew && sighting->second.asks != asks) sighting->second = {asks, now};
  return now - sighting->second.since < kLapse;
}

bool WaitingLine::Ask(const Resource& what, int64_t self, int32_t userId, bool waitsNow) {
  const Microseconds now = Platform::CurrentClock().SteadyMicroseconds();
  Place& place = m_places[what];
  if (place.lastAsked && now - *place.lastAsked >= kLapse) place.lastAsked.reset();
  place.hasRow = true;

  const bool keptPlace =
      place.lastAsked &&
      m_users.Run(
          "UPDATE waiting_line SET asks = asks + 1, waiting = ? WHERE name = ? AND value = ? AND "
          "attachment = ?",
          waitsNow, what.name, what.value, self) == kDBOk &&
      m_users.ChangedRows() > 0;
  // The highest ticket is sought over all resources: with 4 and 7 in the table the new one is 8,
  // and in an empty table it is 1. Gaps do no harm, as tickets are only compared. With asks at 0,
  // a single refused ask stops counting once StopWaiting has run.
  if (!keptPlace &&
      m_users.Run("INSERT OR REPLACE INTO waiting_line(name, value, attachment, user, ticket, asks, waiting) "
                  "SELECT ?1, ?2, ?3, ?4, COALESCE(MAX(ticket), 0) + 1, 0, ?5 FROM waiting_line",
                  what.name, what.value, self, userId, waitsNow) != kDBOk) {
    place.lastAsked.reset();
    return false;
  }
  place.lastAsked = now;
  return keptPlace;
}

void WaitingLine::StopWaiting(const Resource& what, int64_t self) {
  if (const auto place = m_places.find(what); place != m_places.end() && place->second.lastAsked) {
    m_users.Run("UPDATE waiting_line SET waiting = 0 WHERE name = ? AND value = ? AND attachment = ?",
                what.name, what.value, self);
  }
}

void WaitingLine::Granted(const Resource& what) {
  if (const auto place = m_places.find(what); place != m_places.end()) place->second.lastAsked.reset();
}

void WaitingLine::Leave(const Resource& what, int64_t self) {
  const auto place = m_places.find(what);
  if (place == m_places.end()) return;
  // Read before the erase, which invalidates the iterator.
  const bool hasRow = place->second.hasRow;
  m_places.erase(place);
  if (hasRow) {
    m_users.Run("DELETE FROM waiting_line WHERE name = ? AND value = ? AND attachment = ?", what.name,
                what.value, self);
  }
}

bool WaitingLine::HasRow(const Resource& what) const {
  const auto place = m_places.find(what);
  return place != m_places.end() && place->second.hasRow;
}

void WaitingLine::Reset() {
  m_places.clear();
  m_sightings.clear();
}

}  // namespace Vaultserve
