// The order in which the users of a shared company file are given its global write lock.
//
// The lock itself is a byte lock (attachment.h), and the system gives a free byte lock to whoever asks first.
// A user who saves in a loop asks again the moment it lets go, while the others sleep between their tries,
// so without an order one user could keep everybody else from saving for as long as it liked. A user who is
// refused therefore takes a ticket here and keeps it for as long as it goes on asking, and the lock is tried
// only by the holder of the lowest ticket among those who are alive and still asking.
//
// Tickets are rows of the users' database. A dead user's ticket is passed over at once, and so is that of a
// user who has been refused once and is not waiting now: many ask once and never again. A ticket of one who
// has asked again is passed over once it has not been seen to ask for kLapse: each user times the others by
// its own clock, so no two clocks are ever compared. The queue only says who tries first. Whoever has the
// byte lock has the write lock, so a wrong guess about a waiter costs some time and never lets two users
// write.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vaultserve/connection.h"

namespace Vaultserve {

class WriteQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // A waiter who is not seen to ask again for this long has given up. The library asks four times a
  // second while it waits.
  static constexpr Clock::duration kLapse = std::chrono::seconds(2);

  struct Waiter {
    int64_t attachment;
    int32_t userId;

    bool operator==(const Waiter&) const = default;
  };

  // `isAlive` tells whether an attachment still has the file open.
  WriteQueue(Connection& users, std::function<bool(int64_t attachment)> isAlive)
      : m_users(users), m_isAlive(std::move(isAlive)) {}

  // The waiters who come before `self`, first first: those with a lower ticket, or all of them while `self`
  // has none. `writer`, who holds the lock now, has spent its ticket. Empty when the queue cannot be read,
  // which leaves the lock to whoever is quickest.
  std::vector<Waiter> WaitersBefore(int64_t self, std::optional<uint32_t> writer);

  // Takes a ticket for `self`, or renews the one that it has, and says that `self` is waiting. A ticket that
  // `self` has not renewed for kLapse is passed over by now, so it takes a new one. Answers whether it kept
  // its place.
  bool Ask(int64_t self, int32_t userId);

  // `self` has been told no, and is not waiting for the lock now.
  void StopWaiting(int64_t self);

  // The lock is ours, and the ticket spent. Its row stays until Leave: deleted now, it would keep the next in
  // line waiting for a write, and meanwhile it keeps the others behind, as they must be anyway.
  void Granted() { m_lastAsked.reset(); }

  // Takes our row out of the queue: when we let go of the lock, and when we leave the file.
  void Leave(int64_t self);

  // Forgets everything about this attachment's waiting, as when the file is closed.
  void Reset();

 private:
  struct Sighting {
    int64_t asks;
    Clock::time_point since;
  };

  bool IsStillAsking(int64_t attachment, int64_t asks, Clock::time_point now);

  Connection& m_users;
  std::function<bool(int64_t)> m_isAlive;
  std::optional<Clock::time_point> m_lastAsked;  // While `self` has a ticket that is not spent.
  bool m_hasRow = false;
  std::unordered_map<int64_t, Sighting> m_sightings;
};

}  // namespace Vaultserve
