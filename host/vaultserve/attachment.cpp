#include "vaultserve/attachment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "choicebox/users.h"
#include "vxplatform/process.h"
#include "vxtools/records/imports/vaultserve_session.h"

namespace Vaultserve {
namespace {

using Range = LockFile::Range;
using enum LockFile::Sharing;

// What users hold of one another lies in locks on the company file's own bytes, which nobody can take away by
// deleting a name beside it. They lie far beyond any data, clear of SQLite's lock bytes at 1 GiB and of the
// platform's share-mode marks at the end of the range.
constexpr int64_t kLocksStart = int64_t{1} << 40;

// Held while joining or leaving.
constexpr Range kGate = {kLocksStart};

// Held by everybody who has the file open.
constexpr Range kPresence = {kLocksStart + 2};

// Held by the user who holds the global write lock, whom the users' table names.
constexpr Range kGlobalWriteLock = {kLocksStart + (int64_t{1} << 32)};

constexpr Range LifeSignOf(int64_t attachment) { return {kLocksStart + (int64_t{1} << 34) + attachment}; }

// Those who share a users' database each hold a shared lock on one byte of this range, which its files name
// (UsersMarkOf). A newcomer sees there whether the files that it finds are still the ones that the others
// use, or have been deleted or replaced under them.
constexpr int64_t kUsersMarkStart = kLocksStart + (int64_t{1} << 38);
constexpr int64_t kUsersMarks = int64_t{1} << 38;

constexpr int32_t kNobody = 0;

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
// Most holders let go within a few milliseconds. The next in line looks all the time for so long after the
// queue last moved, and then at the first pace; those behind it, who are not next, at the second.
constexpr auto kEagerTurnWait = 10ms;
constexpr auto kTurnPoll = 20us;
constexpr auto kLaterTurnPoll = 200us;
// While the lock stays with one holder, the queue is looked at again this often.
constexpr auto kLookAgain = 1ms;
// How often the holder may let go between our attempt and our question before we give up asking.
constexpr int kAttempts = 100;

// Those who join or leave hold the gate for a few milliseconds. Whoever holds it for longer is no user of
// ours, and waiting for it would never end.
constexpr std::chrono::milliseconds kLongestGateWait = 3s;
// A global write lock that none of the users holds, and that nobody can take, is kept by somebody else:
// a save is refused once it has been so for this long, where it would otherwise wait for nobody.
constexpr auto kLongestWaitForNobody = 3s;

// Nothing here outlives its users, so nothing needs to reach the disk.
constexpr char kUsersSettings[] = R"(
  PRAGMA synchronous = OFF;
  PRAGMA journal_mode = WAL;
)";

constexpr char kUsersTables[] = R"(
  CREATE TABLE IF NOT EXISTS attachments(
    id INTEGER PRIMARY KEY AUTOINCREMENT, user INTEGER, computer TEXT NOT NULL,
    last_notice INTEGER NOT NULL DEFAULT 0, writes_for INTEGER);
  CREATE TABLE IF NOT EXISTS semaphores(
    name TEXT, value INTEGER, attachment INTEGER NOT NULL, user INTEGER NOT NULL,
    PRIMARY KEY(name, value)) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS waiting_line(
    name TEXT NOT NULL, value INTEGER NOT NULL, attachment INTEGER NOT NULL, user INTEGER NOT NULL,
    ticket INTEGER NOT NULL, asks INTEGER NOT NULL, waiting INTEGER NOT NULL,
    PRIMARY KEY(name, value, attachment)) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS user_names(
    attachment INTEGER NOT NULL, user INTEGER NOT NULL, name TEXT NOT NULL,
    PRIMARY KEY(attachment, user));
)";

// Reads every table of a users' database that others have made, and writes nothing.
constexpr char kUsersReading[] = R"(
  SELECT count(*) FROM attachments;
  SELECT count(*) FROM semaphores;
  SELECT count(*) FROM waiting_line;
  SELECT count(*) FROM user_names;
)";

constexpr uint64_t Mixed(uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

// The byte of kUsersMarks that the files of the users' database name, by where they lie on the disk. Nothing
// while one of them is missing. The others hold those files open, so no new file can take over their place
// on the disk until they have left.
std::optional<Range> UsersMarkOf(const std::string& companyPath) {
  uint64_t mark = 0;
  for (const std::string& path : UsersFiles(companyPath)) {
    struct stat file;
    if (stat(path.c_str(), &file) != 0) return std::nullopt;
    mark = Mixed(Mixed(mark ^ file.st_dev) ^ file.st_ino);
  }
  return Range{kUsersMarkStart + static_cast<int64_t>(mark % kUsersMarks)};
}

// The users' database is scratch: its troubles never make the company file foreign or damaged. While
// others are in, it cannot be made again, so a newcomer waits until they have left, as for a file in use.
VXDBRetCode UsersTrouble(VXDBRetCode result, bool isAlone) {
  // Kept locked for longer than any user would.
  if (result == kDBRetry) return kDBFileInUse;
  if (result != kDBNotACompanyFile && result != kDBDamaged) return result;
  return isAlone ? kDBFailed : kDBFileInUse;
}

}  // namespace

std::array<std::string, 3> UsersFiles(const std::string& companyPath) {
  const std::string users = companyPath + "-users";
  return {users, users + "-wal", users + "-shm"};
}

VXDBRetCode Attachment::Join(const std::string& companyPath, OpenMode mode, std::optional<int32_t> userId) {
  struct stat company;
  if (stat(companyPath.c_str(), &company) != 0) return kDBNoSuchFile;
  const mode_t permissions = company.st_mode & DEFFILEMODE;

  // A file that this user may not write takes shared locks only. It is opened alone, and it looks for the
  // others where it cannot shut them out: those who come later see it as they see any user.
  const bool mayWrite = m_locks.OpenToLock(companyPath);
  const bool isOpen = mayWrite || (mode == kOpenExclusive && m_locks.OpenToShare(companyPath));
  // The connection to the company file has it open already, under this name.
  if (!isOpen || !m_locks.IsStillAt(companyPath)) {
    m_locks.Close();
    return kDBFailed;
  }
  if (mayWrite && !m_locks.WaitForLock(kGate, kLongestGateWait)) {
    m_locks.Close();
    return kDBFileInUse;
  }
  m_companyPath = companyPath;
  m_isShared = mode == kOpenShared;
  m_readsOnly = !mayWrite;

  bool isAlone = mayWrite ? m_locks.TryLock(kPresence, kExclusive)
                          : m_locks.TryLock(kPresence, kShared) && !m_locks.FindLock(kPresence);
  // What a crash, a power cut or a tidy-minded user left behind.
  if (isAlone && mayWrite) DeleteUsersFiles();

  const bool isAdmitted = m_isShared ? m_locks.TryLock(kPresence, kShared) : isAlone;
  VXDBRetCode result = !isAdmitted  ? kDBFileInUse
                       : m_isShared ? OpenSharedUsers(isAlone, permissions)
                                    : OpenUsers(permissions, true);
  if (result == kDBOk) result = m_users.Atomically([&] { return Register(userId); });
  result = UsersTrouble(result, isAlone);

  if (result == kDBOk) {
    m_locks.Unlock(kGate);
  } else {
    Leave(true);
  }
  return result;
}

// One who comes while others are in joins their users' database only if the files at its names are still
// theirs: in one that somebody has deleted or replaced, the newcomer would take itself for the first, and
// take what the others hold. It then waits until they have all left, and the first to come after them makes
// the database again.
VXDBRetCode Attachment::OpenSharedUsers(bool& isAlone, mode_t permissions) {
  std::optional<Range> theirs = isAlone ? std::nullopt : UsersMarkOf(m_companyPath);
  if (!isAlone && (!theirs || !m_locks.FindLock(*theirs))) {
    // Nobody can come while we hold the gate, but those who were in may all have died since we looked.
    if (!m_locks.TryLock(kPresence, kExclusive)) return kDBFileInUse;
    isAlone = true;
    theirs.reset();
    DeleteUsersFiles();
    m_locks.TryLock(kPresence, kShared);
  }

  if (const VXDBRetCode result = OpenUsers(permissions, isAlone); result != kDBOk) return result;

  // The files might have changed while SQLite opened them.
  const std::optional<Range> ours = UsersMarkOf(m_companyPath);
  if (!ours) return isAlone ? kDBFailed : kDBFileInUse;
  if (theirs && ours->start != theirs->start) return kDBFileInUse;
  return m_locks.TryLock(*ours, kShared) ? kDBOk : kDBFailed;
}

// A file opened alone keeps its users in memory, in a database that is made once and then kept between
// openings: those who were there before are dead when it is opened again, and are forgotten as it is joined.
VXDBRetCode Attachment::OpenUsers(mode_t permissions, bool makesThem) {
  const bool keepsPrivateUsers = m_users.IsOpen() && !m_usersAreShared;
  if (keepsPrivateUsers && !m_isShared) return kDBOk;
  m_users.Close();
  m_usersAreShared = m_isShared;
  const std::string path = m_isShared ? UsersFiles(m_companyPath)[0] : ":memory:";

  // Closing a descriptor drops the locks that SQLite holds on that file anywhere in this process, so the
  // file is only touched when it is new.
  if (m_isShared && makesThem && access(path.c_str(), F_OK) != 0) {
    const int created = OpenOrCreate(path, permissions);
    if (created < 0) return kDBFailed;
    close(created);
  }
  VXDBRetCode result = m_users.Open(path);
  if (result == kDBOk) {
    result = m_users.RunScript(std::string(kUsersSettings) + (makesThem ? kUsersTables : kUsersReading));
  }
  if (result != kDBOk) m_users.Close();
  return result;
}

VXDBRetCode Attachment::Register(std::optional<int32_t> userId) {
  if (const VXDBRetCode result = ForgetTheDead(); result != kDBOk) return result;

  Query insert(m_users, "INSERT INTO attachments(computer, user) VALUES(?, ?) RETURNING id",
               Platform::ComputerName());
  if (userId) {
    insert.Bind(*userId);
  } else {
    insert.Bind(std::nullopt);
  }
  if (!insert.Next()) return insert.WhyNoRow();

  m_id = insert.Integer(0);
  if (!m_locks.TryLock(LifeSignOf(m_id), m_readsOnly ? kShared : kExclusive)) return kDBFailed;
  const VXDBRetCode result = insert.Finish();
  return result == kDBOk && userId ? NameUser(*userId, Choicebox::OwnUserName(*userId)) : result;
}

void Attachment::Leave(bool tidyUp) {
  if (!m_locks.IsOpen()) return;

  // Without the gate the users' files stay, and the next to come who finds itself alone deletes them.
  const bool holdsGate = tidyUp && m_locks.WaitForLock(kGate, kLongestGateWait);
  if (m_usersAreShared) {
    m_users.Close();
  } else {
    m_users.Rollback();
  }
  if (holdsGate && m_locks.TryLock(kPresence, kExclusive)) DeleteUsersFiles();
  m_locks.Close();
  m_id = 0;
  m_isShared = false;
  m_readsOnly = false;
  m_writer.reset();
  m_keptByNobodySince.reset();
  m_waitingLine.Reset();
  m_refusedBehind.reset();
  m_owedClears.clear();
}

void Attachment::DeleteUsersFiles() const {
  for (const std::string& path : UsersFiles(m_companyPath)) unlink(path.c_str());
}

// Every attachment that others can see in a shared users' database may write the file, and holds its life
// sign exclusively: a shared lock on the byte is anybody's who may read the file.
bool Attachment::IsAlive(int64_t attachment) const {
  return attachment == m_id || m_locks.IsLockedExclusively(LifeSignOf(attachment).start);
}

VXDBRetCode Attachment::Forget(int64_t attachment) {
  for (const char* forget :
       {"DELETE FROM semaphores WHERE attachment = ?", "DELETE FROM waiting_line WHERE attachment = ?",
        "DELETE FROM user_names WHERE attachment = ?", "DELETE FROM attachments WHERE id = ?"}) {
    if (const VXDBRetCode result = m_users.Run(forget, attachment); result != kDBOk) return result;
  }
  return kDBOk;
}

VXDBRetCode Attachment::ForgetTheDead() {
  std::vector<int64_t> dead;
  Query attachments(m_users, "SELECT id FROM attachments");
  while (attachments.Next()) {
    if (!IsAlive(attachments.Integer(0))) dead.push_back(attachments.Integer(0));
  }

  VXDBRetCode result = attachments.Result();
  for (size_t i = 0; i < dead.size() && result == kDBOk; ++i) result = Forget(dead[i]);
  return result;
}

bool Attachment::IsUserAttached(int32_t userId, const char* computerName) {
  if (!IsJoined()) return false;
  Query attachments(
      m_users, "SELECT id FROM attachments WHERE user = ?1 AND (?2 = '' OR computer = ?2 COLLATE NOCASE)",
      userId, computerName ? computerName : "");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return true;
  }
  return false;
}

VXDBRetCode Attachment::NameUser(int32_t userId, std::string_view name) {
  if (!IsJoined()) return kDBNotOpen;
  // A nameless user is left unnamed, so that whoever knows that id by a name of its own keeps that one.
  if (name.empty())
    return m_users.Run("DELETE FROM user_names WHERE attachment = ? AND user = ?", m_id, userId);
  return m_users.Run("INSERT OR REPLACE INTO user_names VALUES(?, ?, ?)", m_id, userId, name);
}

std::optional<std::string> Attachment::NameOfUserWhoIsIn(int32_t userId) {
  if (!IsJoined()) return std::nullopt;
  // A user who logged in again, or under a new name, has the latest row.
  Query names(
      m_users,
      "SELECT attachment, name FROM user_names WHERE user = ? AND attachment <> ? ORDER BY rowid DESC",
      userId, m_id);
  while (names.Next()) {
    if (IsAlive(names.Integer(0))) return std::string(names.Text(1));
  }
  return std::nullopt;
}

bool Attachment::LockForWriting(uint32_t& userId) {
  if (m_writer) return std::exchange(userId, *m_writer) == *m_writer;
  if (!m_locks.IsOpen()) return false;

  std::optional<uint32_t> writer = Writer();
  std::vector<WaitingLine::Waiter> before = m_waitingLine.WaitersBefore(kWriteLock, m_id, AsUser(writer));
  if (!writer && before.empty() && TakeWriteLock(userId)) return true;

  // When nothing has moved since our last refusal, the holder takes long: we say so at once.
  const bool keptPlace = m_waitingLine.Ask(kWriteLock, m_id, static_cast<int32_t>(userId), true);
  const bool waitsForTurn = !keptPlace || before != m_refusedBehind;
  const auto asked = std::chrono::steady_clock::now();
  auto moved = asked, looked = asked;
  for (int misses = 0; m_locks.IsOpen();) {
    const std::optional<uint32_t> writerNow = Writer();
    // Tickets only grow, so whoever was first when we last looked still is.
    if (!writerNow && before.empty() && TakeWriteLock(userId)) return true;

    const auto now = std::chrono::steady_clock::now();
    if (!writerNow || writerNow != writer || now - looked >= kLookAgain) {
      std::vector<WaitingLine::Waiter> next =
          m_waitingLine.WaitersBefore(kWriteLock, m_id, AsUser(writerNow));
      if (next != before) moved = now;
      before = std::move(next);
      writer = writerNow;
      looked = now;
      if (!writer && before.empty() && TakeWriteLock(userId)) return true;
    }

    if (waitsForTurn && now - moved < kStillQueueWait && now - asked < kLongestTurnWait) {
      if (before.empty() && now - moved < kEagerTurnWait) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(before.empty() ? kTurnPoll : kLaterTurnPoll);
      }
    } else if (writer || !before.empty()) {
      m_keptByNobodySince.reset();
      m_waitingLine.StopWaiting(kWriteLock, m_id);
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

bool Attachment::IsKeptFromWritingByNobody() const {
  return m_keptByNobodySince &&
         std::chrono::steady_clock::now() - *m_keptByNobodySince >= kLongestWaitForNobody;
}

// Anybody who may read the file can lock the byte, so it only says that the lock may be taken. Who holds it
// is in the users' table.
std::optional<uint32_t> Attachment::Writer() {
  if (!m_locks.FindLock(kGlobalWriteLock)) return std::nullopt;
  Query writers(m_users, "SELECT id, writes_for FROM attachments WHERE writes_for IS NOT NULL");
  while (writers.Next()) {
    if (writers.Integer(0) != m_id && IsAlive(writers.Integer(0))) {
      return static_cast<uint32_t>(writers.Integer(1));
    }
  }
  return std::nullopt;
}

bool Attachment::TakeWriteLock(uint32_t userId) {
  if (!m_locks.TryLock(kGlobalWriteLock, kExclusive)) return false;
  // Where the users' table cannot say so, as on a full disk, the others find nobody holding the lock, and are
  // told so after a while; the save that we are about to make is no worse for it.
  m_users.Run("UPDATE attachments SET writes_for = ? WHERE id = ?", userId, m_id);
  m_writer = userId;
  m_keptByNobodySince.reset();
  m_waitingLine.Granted(kWriteLock);
  m_refusedBehind.reset();
  return true;
}

bool Attachment::UnlockForWriting(uint32_t userId) {
  if (m_writer != userId) return false;
  m_writer.reset();
  m_users.Run("UPDATE attachments SET writes_for = NULL WHERE id = ?", m_id);
  const bool unlocked = m_locks.Unlock(kGlobalWriteLock);
  m_waitingLine.Leave(kWriteLock, m_id);
  return unlocked;
}

VXDBRetCode Attachment::FindHolder(const char* name, int32_t value, std::optional<Holder>& holder) {
  Query row(m_users, "SELECT attachment, user FROM semaphores WHERE name = ? AND value = ?", name, value);
  holder.reset();
  if (row.Next() && IsAlive(row.Integer(0))) holder = {row.Integer(0), static_cast<int32_t>(row.Integer(1))};
  return row.Result();
}

int32_t Attachment::Set(Semaphores semaphores, int32_t userId) {
  if (!IsJoined()) return kNobody;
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
  const VXDBRetCode result = m_users.Atomically([&] {
    for (size_t i = 0; i < semaphores.names.size(); ++i) {
      std::optional<Holder> holder;
      VXDBRetCode step = FindHolder(semaphores.names[i], semaphores.values[i], holder);
      if (holder && (holder->attachment != m_id || holder->userId != userId))
        return refuse(i, holder->userId);
      if (!holder) {
        // Free, but perhaps not for us: somebody may have been asking for it longer.
        const std::vector<WaitingLine::Waiter> before = m_waitingLine.WaitersBefore(resource(i), m_id);
        if (!before.empty()) return refuse(i, before.front().userId);
      }
      if (step == kDBOk) {
        step = m_users.Run("INSERT OR REPLACE INTO semaphores VALUES(?, ?, ?, ?)", semaphores.names[i],
                           semaphores.values[i], m_id, userId);
      }
      if (step != kDBOk) return step;
    }
    for (size_t i = 0; i < semaphores.names.size(); ++i) m_waitingLine.Leave(resource(i), m_id);
    return kDBOk;
  });
  if (refused) m_waitingLine.Ask(resource(*refused), m_id, userId, /*waitsNow=*/false);
  return result == kDBOk ? kSemaphoreSet : refusedBy;
}

void Attachment::Clear(Semaphores semaphores, int32_t userId) {
  if (!IsJoined()) return;
  for (size_t i = 0; i < semaphores.names.size(); ++i) {
    m_owedClears.push_back({semaphores.names[i], semaphores.values[i], userId});
  }
  CatchUpOnClears();
}

VXDBRetCode Attachment::CatchUpOnClears() {
  if (m_owedClears.empty()) return kDBOk;

  // A write that fails here fails the transaction, so the results need no checks of their own.
  const VXDBRetCode result = m_users.Atomically([&] {
    for (const auto& [name, value, userId] : m_owedClears) {
      m_users.Run("DELETE FROM semaphores WHERE name = ? AND value = ? AND attachment = ? AND user = ?", name,
                  value, m_id, userId);
    }
    return kDBOk;
  });
  if (result == kDBOk) m_owedClears.clear();
  return result;
}

int32_t Attachment::Test(const char* name, int32_t value) {
  if (!IsJoined()) return kNobody;
  std::optional<Holder> holder;
  FindHolder(name, value, holder);
  return holder ? holder->userId : kNobody;
}

void Attachment::SetLastNoticeRead(int64_t notice) {
  if (!IsJoined()) return;
  m_users.Run("UPDATE attachments SET last_notice = ? WHERE id = ?", notice, m_id);
}

int64_t Attachment::LastNoticeReadByAll() {
  if (!IsJoined()) return 0;
  Query attachments(m_users, "SELECT id, last_notice FROM attachments ORDER BY last_notice");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return attachments.Integer(1);
  }
  return 0;
}

}  // namespace Vaultserve
