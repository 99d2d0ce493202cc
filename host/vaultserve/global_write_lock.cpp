#include "vaultserve/global_write_lock.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace Vaultserve {
namespace {

using Range = RangeLocks::Range;
using enum RangeLocks::Sharing;

// Held by the user who holds the global write lock, whom the users' table names.
constexpr Range kGlobalWriteLock = {kLocksStart + (int64_t{1} << 32)};

// A semaphore's name is never empty.
const WaitingLine::Resource kWriteLock = {};

std::optional<int32_t> AsUser(std::optional<uint32_t> writer) {
  return writer ? std::optional(static_cast<int32_t>(*writer)) : std::nullopt;
}

// How long a refusal of the global write lock waits for its turn while the lock goes from one waiter to the
// next, and how long while it does not. A holder who keeps the lock longer is asked after again by the
// library, which meanwhile tells its user and offers Esc.
using namespace std::chrono_literals;
constexpr auto kLongestTurnWait = 1s;
constexpr auto kStillQueueWait = 250ms;
// Most holders let go within a few milliseconds, and a save to a fast disk takes less than the second pace.
// The next in line looks all the time for so long after the queue last moved, and then at the first pace;
// so does the one after it, who is next as soon as the lock has changed hands; those behind them, at the
// second.
constexpr auto kEagerTurnWait = 10ms;
constexpr auto kTurnPoll = 20us;
constexpr auto kLaterTurnPoll = 200us;
// How long one who finds the lock free but others waiting for it lets them take it before it queues.
constexpr auto kHandOverWait = 1ms;
// While the lock stays with one holder, the queue is looked at again this often.
constexpr auto kLookAgain = 1ms;
// How often the holder may let go between our attempt and our question before we give up asking.
constexpr int kAttempts = 100;

// A global write lock that none of the users holds, and that nobody can take, is kept by somebody else:
// a save is refused once it has been so for this long, where it would otherwise wait for nobody.
constexpr auto kLongestWaitForNobody = 3s;

}  // namespace

bool GlobalWriteLock::Lock(uint32_t& userId) {
  if (m_writer) return std::exchange(userId, *m_writer) == *m_writer;
  if (!m_presence.IsJoined()) return false;

  if (TakeWhileNobodyWaits(userId)) return true;

  // One who has just let go of the lock and asks again at once would write its ticket just as the next in
  // line writes its name, and one of the two writes would wait for the other. So the ticket waits until
  // the lock has changed hands, which takes some microseconds.
  std::optional<uint32_t> writer = Writer();
  for (const auto since = std::chrono::steady_clock::now();
       !writer && std::chrono::steady_clock::now() - since < kHandOverWait; writer = Writer()) {
    std::this_thread::yield();
  }
  std::vector<WaitingLine::Waiter> before =
      m_presence.Queue().WaitersBefore(kWriteLock, m_presence.Id(), AsUser(writer));

  // When nothing has moved since our last refusal, the holder takes long: we say so at once.
  const bool keptPlace =
      m_presence.Queue().Ask(kWriteLock, m_presence.Id(), static_cast<int32_t>(userId), true);
  const bool waitsForTurn = !keptPlace || before != m_refusedBehind;
  const auto asked = std::chrono::steady_clock::now();
  auto moved = asked, looked = asked;
  for (int misses = 0; m_presence.IsJoined();) {
    const std::optional<uint32_t> writerNow = Writer();
    // Tickets only grow, so whoever was first when we last looked still is.
    if (!writerNow && before.empty() && Take(userId)) return true;

    const auto now = std::chrono::steady_clock::now();
    if (!writerNow || writerNow != writer || now - looked >= kLookAgain) {
      std::vector<WaitingLine::Waiter> next =
          m_presence.Queue().WaitersBefore(kWriteLock, m_presence.Id(), AsUser(writerNow));
      if (next != before) moved = now;
      before = std::move(next);
      writer = writerNow;
      looked = now;
      if (!writer && before.empty() && Take(userId)) return true;
    }

    if (waitsForTurn && now - moved < kStillQueueWait && now - asked < kLongestTurnWait) {
      if (before.empty() && now - moved < kEagerTurnWait) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(before.size() <= 1 ? kTurnPoll : kLaterTurnPoll);
      }
    } else if (writer || !before.empty()) {
      m_keptByNobodySince.reset();
      m_presence.Queue().StopWaiting(kWriteLock, m_presence.Id());
      m_refusedBehind = std::move(before);
      userId = writer ? *writer : static_cast<uint32_t>(m_refusedBehind->front().userId);
      return false;
    } else if (++misses == kAttempts) {
      // The holder keeps letting go between our attempt and our question, or no user holds the lock at all.
      if (!m_keptByNobodySince) m_keptByNobodySince = now;
      return false;
    }
  }
  return false;
}

bool GlobalWriteLock::IsKeptFromWritingByNobody() const {
  return m_keptByNobodySince &&
         std::chrono::steady_clock::now() - *m_keptByNobodySince >= kLongestWaitForNobody;
}

// Anybody who may read the file can take a shared lock on the byte, so only an exclusive one says that a user
// holds the lock. Who that is, is in the users' table: the last user to take it, whom only the next one to
// take it strikes out, so the table names whoever took it last.
std::optional<uint32_t> GlobalWriteLock::Writer() {
  if (!m_presence.File().IsLockedExclusively(kGlobalWriteLock.start)) return std::nullopt;
  Query writers(m_presence.UsersDatabase(),
                "SELECT id, writes_for FROM attachments WHERE writes_for IS NOT NULL");
  while (writers.Next()) {
    if (writers.Integer(0) != m_presence.Id() && m_presence.IsAlive(writers.Integer(0))) {
      return static_cast<uint32_t>(writers.Integer(1));
    }
  }
  return std::nullopt;
}

// Most of the time nobody holds the lock or waits for it. Then the byte is taken first, and the line and the
// name are read after it in one look at the users' database: nobody else can take the lock meanwhile, so what
// the table says of its holder stays true. Whoever finds others waiting lets go at once and queues.
bool GlobalWriteLock::TakeWhileNobodyWaits(uint32_t userId) {
  if (!m_presence.File().TryLock(kGlobalWriteLock, kExclusive)) return false;
  Connection& users = m_presence.UsersDatabase();
  const bool isOneLook = users.Begin(Connection::Access::kRead) == kDBOk;
  const bool isFirst = m_presence.Queue().WaitersBefore(kWriteLock, m_presence.Id()).empty();
  const bool isNamed = isFirst && IsNamedAsWriter(userId);
  if (isOneLook) users.Commit();
  if (!isFirst) {
    m_presence.File().Unlock(kGlobalWriteLock);
    return false;
  }
  Hold(userId, isNamed);
  return true;
}

bool GlobalWriteLock::Take(uint32_t userId) {
  if (!m_presence.File().TryLock(kGlobalWriteLock, kExclusive)) return false;
  Hold(userId, IsNamedAsWriter(userId));
  return true;
}

void GlobalWriteLock::Hold(uint32_t userId, bool isNamed) {
  // Where the users' table cannot say so, as on a full disk, the others find nobody holding the lock, and are
  // told so after a while; the save that we are about to make is no worse for it. A user who saves again and
  // again, with nobody taking the lock in between, is named already and writes nothing.
  if (!isNamed) {
    m_presence.UsersDatabase().Run(
        "UPDATE attachments SET writes_for = CASE id WHEN ?1 THEN ?2 END WHERE id = ?1 OR writes_for IS NOT "
        "NULL",
        m_presence.Id(), userId);
  }
  m_writer = userId;
  m_keptByNobodySince.reset();
  m_presence.Queue().Granted(kWriteLock);
  m_refusedBehind.reset();
}

bool GlobalWriteLock::IsNamedAsWriter(uint32_t userId) {
  Query named(m_presence.UsersDatabase(),
              "SELECT id, writes_for FROM attachments WHERE writes_for IS NOT NULL");
  bool isNamed = false;
  while (named.Next()) {
    if (named.Integer(0) != m_presence.Id() || named.Integer(1) != int64_t{userId}) return false;
    isNamed = true;
  }
  return isNamed;
}

bool GlobalWriteLock::Unlock(uint32_t userId) {
  if (m_writer != userId) return false;
  m_writer.reset();
  // Our row leaves the line while we still hold the byte: the next in line writes its name as soon as it
  // has the byte, and would otherwise wait for our write first. Our name stays in the users' table, where it
  // says nothing once the byte is free, until the next user takes the lock.
  m_presence.Queue().Leave(kWriteLock, m_presence.Id());
  return m_presence.File().Unlock(kGlobalWriteLock);
}

void GlobalWriteLock::Forget() {
  m_writer.reset();
  m_keptByNobodySince.reset();
  m_refusedBehind.reset();
}

}  // namespace Vaultserve
