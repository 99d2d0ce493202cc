// The order in which the users of a shared company file get what they wait for: the global write lock, and
// the semaphores that the library asks for again and again until it has them.
//
// The system gives a free byte lock to whoever asks first, and the semaphores go the same way. A user who
// saves in a loop asks again the moment it lets go, while the others sleep between their tries, so without
// an order one user could keep everybody else out for as long as it liked. A user who is refused therefore
// takes a ticket here and keeps it for as long as it goes on asking, and whoever has a later ticket, or
// none, is refused while such a waiter is alive.
//
// Tickets are rows of the users' database. A dead user's ticket is passed over at once, and so is that of a
// user who has been refused once and is not waiting now: many ask once and never again. A ticket of one who
// has asked again is passed over once it has not been seen to ask for kLapse: each user times the others by
// its own clock, so no two clocks are ever compared. That is the platform's clock, by which the library
// pauses between its tries. The line only says who tries first: the lock or the
// semaphore itself still decides, so a wrong guess about a waiter costs some time and never lets two users
// in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vaultserve/connection.h"

namespace Vaultserve {

class WaitingLine {
 public:
  using Microseconds = int64_t;

  // A waiter who is not seen to ask again for this long has given up. The library asks at least once a
  // second while it waits.
  static constexpr Microseconds kLapse = 3'000'000;

  // What is waited for: a semaphore, or with an empty name the global write lock.
  struct Resource {
    std::string name;
    int32_t value = 0;

    auto operator<=>(const Resource&) const = default;
  };

  struct Waiter {
    int64_t attachment;
    int32_t userId;

    bool operator==(const Waiter&) const = default;
  };

  // `isAlive` tells whether an attachment still has the file open.
  WaitingLine(Connection& users, std::function<bool(int64_t attachment)> isAlive)
      : m_users(users), m_isAlive(std::move(isAlive)) {}

  // The waiters for `what` who come before `self`, first first: those with a lower ticket, or all of them
  // while `self` has none. `holder`, who has it now, has spent its ticket. Empty when the line cannot be
  // read, which leaves it to whoever is quickest.
  std::vector<Waiter> WaitersBefore(const Resource& what, int64_t self, std::optional<int32_t> holder = {});

  // Takes a ticket for `self`, or renews the one that it has, and says whether `self` waits for an answer
  // now. A ticket that `self` has not renewed for kLapse is passed over by now, so it takes a new one.
  // Answers whether it kept its place.
  bool Ask(const Resource& what, int64_t self, int32_t userId, bool waitsNow);

  // `self` has been told no, and is not waiting for an answer now.
  void StopWaiting(const Resource& what, int64_t self);

  // `self` has it, and its ticket is spent. The row stays until Leave, for deleting it now would keep the
  // next in line waiting for a write, and meanwhile it keeps the others behind, as they must be anyway.
  void Granted(const Resource& what);

  // Takes our row out of the line: when we let go, and when we leave the file.
  void Leave(const Resource& what, int64_t self);
  // Whether Leave has a row of ours to take out.
  bool HasRow(const Resource& what) const;

  // Forgets everything about this attachment's waiting, as when the file is closed.
  void Reset();

 private:
  struct Place {
    std::optional<Microseconds> lastAsked;  // While the ticket is not spent.
    bool hasRow = false;
  };
  struct Sighting {
    int64_t asks;
    Microseconds since;
  };
  using Sightings = std::unordered_map<int64_t, Sighting>;

  static bool IsStillAsking(Sightings& sightings, int64_t attachment, int64_t asks, Microseconds now);

  Connection& m_users;
  std::function<bool(int64_t)> m_isAlive;
  std::map<Resource, Place> m_places;
  std::map<Resource, Sightings> m_sightings;
};

}  // namespace Vaultserve
