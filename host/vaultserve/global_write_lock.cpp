#include "vaultserve/global_write_lock.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "vaultserve/byte_map.h"

namespace Vaultserve {
namespace {

using Range = RangeLocks::Range;
using enum RangeLocks::Sharing;

using ByteMap::ByteOf;
using ByteMap::kGlobalWriteLock, ByteMap::kSpentTickets, ByteMap::kWriterMarks;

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
// While the lock stays with one holder, the queue and the holder's name are looked at again this often.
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

  // One who has just let go of the lock and asks again at once would find nobody holding it, and the next in
  // line before us, though it is about to take the lock. So the ticket waits until the lock has changed
  // hands, which takes some microseconds.
  std::optional<uint32_t> writer = Writer();
  for (const auto since = std::chrono::steady_clock::now();
       !writer && std::chrono::steady_clock::now() - since < kHandOverWait; writer = Writer()) {
    std::this_thread::yield();
  }
  std::vector<WaitingLine::Waiter> before = WaitersBefore(writer);

  // When nothing has moved since our last refusal, the holder takes long: we say so at once.
  const bool keptPlace = m_users.Queue().Ask(kWriteLock, m_users.Id(), static_cast<int32_t>(userId), true);
  const bool waitsForTurn = !keptPlace || before != m_refusedBehind;
  const auto asked = std::chrono::steady_clock::now();
  auto moved = asked, looked = asked;
  for (int misses = 0; m_presence.IsJoined();) {
    const std::optional<uint32_t> writerNow = Writer();
    // Tickets only grow, so whoever was first when we last looked still is.
    if (!writerNow && before.empty() && Take(userId)) return true;

    const auto now = std::chrono::steady_clock::now();
    if (!writerNow || writerNow != writer || now - looked >= kLookAgain) {
      std::vector<WaitingLine::Waiter> next = WaitersBefore(writerNow);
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
      m_users.Queue().StopWaiting(kWriteLock, m_users.Id());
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

// Anybody who may read the file can take a shared lock on a byte, so only exclusive ones say that a user
// holds the lock, and which.
std::optional<uint32_t> GlobalWriteLock::Writer() {
  const RangeLocks& file = m_presence.File();
  if (!file.IsLockedExclusively(kGlobalWriteLock.start)) return std::nullopt;
  const std::optional<Range> mark = file.FindExclusiveLock(kWriterMarks);
  if (!mark || mark->start < kWriterMarks.start || mark->length != 1) return std::nullopt;
  const int64_t attachment = mark->start - kWriterMarks.start;
  if (!m_users.IsAlive(attachment)) return std::nullopt;

  // While one holder keeps it, its name is read once a look (kLookAgain).
  const auto now = std::chrono::steady_clock::now();
  if (m_seenWriter && m_seenWriter->attachment == attachment && now - m_seenWriter->since < kLookAgain) {
    return m_seenWriter->userId;
  }
  m_seenWriter.reset();
  Query named(m_users.Sql(), "SELECT writes_for FROM attachments WHERE id = ? AND writes_for IS NOT NULL",
              attachment);
  if (!named.Next()) return std::nullopt;
  m_seenWriter = {attachment, static_cast<uint32_t>(named.Integer(0)), now};
  return m_seenWriter->userId;
}

std::vector<WaitingLine::Waiter> GlobalWriteLock::WaitersBefore(std::optional<uint32_t> writer) {
  std::vector<WaitingLine::Waiter> before =
      m_users.Queue().WaitersBefore(kWriteLock, m_users.Id(), AsUser(writer));
  std::erase_if(before, [this](const WaitingLine::Waiter& waiter) {
    return m_presence.File().IsLockedExclusively(ByteOf(kSpentTickets, waiter.attachment).start);
  });
  return before;
}

// Most of the time nobody holds the lock or waits for it. Then the byte is taken first, and the line is read
// after it: whoever finds others waiting lets go at once and queues.
bool GlobalWriteLock::TakeWhileNobodyWaits(uint32_t userId) {
  if (!m_presence.File().TryLock(kGlobalWriteLock, kExclusive)) return false;
  if (!WaitersBefore({}).empty()) {
    m_presence.File().Unlock(kGlobalWriteLock);
    return false;
  }
  Hold(userId);
  return true;
}

bool GlobalWriteLock::Take(uint32_t userId) {
  if (!m_presence.File().TryLock(kGlobalWriteLock, kExclusive)) return false;
  Hold(userId);
  return true;
}

void GlobalWriteLock::Hold(uint32_t userId) {
  // Where the users' table cannot say for whom we write, as on a full disk, or a stranger's lock keeps us
  // from our mark, the others find nobody holding the lock, and are told so after a while; the save that we
  // are about to make is no worse for it. The name is written once, and again only for another user.
  RangeLocks& file = m_presence.File();
  const int64_t self = m_users.Id();
  if (m_namedFor != userId) {
    const bool isNamed =
        m_users.Sql().Run("UPDATE attachments SET writes_for = ? WHERE id = ?", userId, self) == kDBOk &&
        m_users.Sql().ChangedRows() > 0;
    m_namedFor = isNamed ? std::optional(userId) : std::nullopt;
  }
  file.TryLock(ByteOf(kWriterMarks, self), kExclusive);
  m_marksSpentTicket =
      m_users.Queue().HasRow(kWriteLock) && file.TryLock(ByteOf(kSpentTickets, self), kExclusive);
  m_writer = userId;
  m_keptByNobodySince.reset();
  m_users.Queue().Granted(kWriteLock);
  m_refusedBehind.reset();
}

bool GlobalWriteLock::Unlock(uint32_t userId) {
  if (m_writer != userId) return false;
  m_writer.reset();
  RangeLocks& file = m_presence.File();
  const int64_t self = m_users.Id();
  file.Unlock(ByteOf(kWriterMarks, self));
  const bool isUnlocked = file.Unlock(kGlobalWriteLock);
  // The next in line takes the lock as soon as the byte is free, and does not wait for our row to leave the
  // line: the mark on our spent ticket passes it over meanwhile.
  m_users.Queue().Leave(kWriteLock, self);
  if (std::exchange(m_marksSpentTicket, false)) file.Unlock(ByteOf(kSpentTickets, self));
  return isUnlocked;
}

void GlobalWriteLock::Forget() {
  m_writer.reset();
  m_keptByNobodySince.reset();
  m_refusedBehind.reset();
  m_namedFor.reset();
  m_seenWriter.reset();
  m_marksSpentTicket = false;
}

}  // namespace Vaultserve
