#include "vaultserve/presence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "choicebox/users.h"
#include "vaultserve/byte_map.h"
#include "vaultserve/companions.h"
#include "vaultserve/schema.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"
#include "vxplatform/process.h"

namespace Vaultserve {
namespace {

using Range = RangeLocks::Range;
using enum RangeLocks::Sharing;

using ByteMap::kGate, ByteMap::kGateTurns, ByteMap::kPresence, ByteMap::kUsersMarks;

// Those who wait look again at most this long after their last look, for the gate changes hands every few
// milliseconds while many come.
constexpr auto kLongestGatePause = std::chrono::milliseconds(2);
// A stranger's shared lock on the byte picked keeps us from it; we pick another.
constexpr int kTurnPicks = 4;

constexpr Range LifeSignOf(int64_t attachment) { return ByteMap::ByteOf(ByteMap::kLifeSigns, attachment); }

constexpr Companion kUsersFiles[] = {Companion::kUsers, Companion::kUsersLog, Companion::kUsersIndex};

// SQLite maps the index of a log in regions of this size, and makes the file as long as those that it maps.
constexpr off_t kSmallestUsersIndex = 32768;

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

// Anybody who may write the company file may write the users' database too, and whatever is planted there
// runs in every user's process. So a user's connection to it runs no trigger and no view, and works only on
// the tables and indexes that kUsersTables makes.
const SchemaModel& UsersSchema() {
  static const SchemaModel model([](Connection& sql) { return sql.RunScript(kUsersTables); },
                                 SchemaModel::Scope::kTablesAndIndexes);
  return model;
}

// Spreads every bit of `bits` over all of them (the finalizer of the SplitMix64 generator), so that files
// that lie close together on the disk still get marks far apart.
constexpr uint64_t Mixed(uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

// The byte of kUsersMarks that the files beside the company file name, by where they lie on the disk.
// Nothing while one of them is missing. The others hold those files open, so no new file can take over their
// place on the disk until they have left.
std::optional<Range> MarkOf(const std::string& companyPath) {
  uint64_t mark = 0;
  for (const Companion companion : kCompanions) {
    struct stat file;
    if (stat(PathOf(companion, companyPath).c_str(), &file) != 0) return std::nullopt;
    mark = Mixed(Mixed(mark ^ file.st_dev) ^ file.st_ino);
  }
  return ByteMap::ByteOf(kUsersMarks, static_cast<int64_t>(mark % static_cast<uint64_t>(kUsersMarks.length)));
}

// Whether somebody has the file open through the platform layer to write it, as the guard of every user who
// is in holds each file beside the company file (open_file.h).
bool IsHeldForWriting(const std::string& path) {
  const HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  return probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

// The users' database is scratch: its troubles never make the company file foreign or damaged. While
// others are in, it cannot be made again, so a newcomer waits until they have left, as for a file in use.
VXDBRetCode UsersTrouble(VXDBRetCode result, bool isAlone) {
  // Kept locked for longer than any user would.
  if (result == kDBRetry) return kDBFileInUse;
  if (result != kDBNotACompanyFile && result != kDBDamaged) return result;
  return isAlone ? kDBFailed : kDBFileInUse;
}

// A byte of kGateTurns that none of those who came before us is likely to have picked.
int64_t PickTurn() {
  static std::atomic<uint64_t> turns = 0;
  const uint64_t now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t bits = Mixed(Mixed(now ^ (static_cast<uint64_t>(getpid()) << 32)) ^ ++turns);
  return kGateTurns.start + static_cast<int64_t>(bits % static_cast<uint64_t>(kGateTurns.length));
}

}  // namespace

bool TakeGate(RangeLocks& file) {
  using namespace std::chrono_literals;
  std::optional<int64_t> turnSeen;
  auto turnSince = std::chrono::steady_clock::now();
  for (auto pause = 50us;; pause = std::min<std::chrono::microseconds>(pause * 2, kLongestGatePause)) {
    if (file.TryLock(kGate, kExclusive)) {
      for (int pick = 0; pick < kTurnPicks && !file.TryLock({PickTurn()}, kExclusive); ++pick) {
      }
      return true;
    }
    if (errno != EAGAIN && errno != EACCES) return false;

    const auto now = std::chrono::steady_clock::now();
    const std::optional<Range> turn = file.FindExclusiveLock(kGateTurns);
    if (turn && turn->start != turnSeen) {
      turnSeen = turn->start;
      turnSince = now;
    } else if (now - turnSince >= kLongestGateWait) {
      return false;
    }
    std::this_thread::sleep_for(pause);
  }
}

void LetGoOfGate(RangeLocks& file) {
  file.Unlock(kGateTurns);
  file.Unlock(kGate);
}

VXDBRetCode Presence::Enter(RangeLocks& file, const std::string& companyPath, OpenMode mode, bool mayWrite) {
  // Only a user who may write can share the users' database.
  if (!mayWrite && mode != kOpenExclusive) return kDBFailed;
  m_file = &file;
  m_companyPath = companyPath;
  m_isShared = mode == kOpenShared;
  m_readsOnly = !mayWrite;

  // A user who may not write looks for the others where it cannot shut them out: those who come later see it
  // as they see any user.
  m_isAlone = mayWrite ? m_file->TryLock(kPresence, kExclusive)
                       : m_file->TryLock(kPresence, kShared) && !m_file->FindLock(kPresence);
  if (m_isAlone && mayWrite) {
    if (const VXDBRetCode cleared = ClearAway(); cleared != kDBOk) return cleared;
  }
  if (m_isShared ? !m_file->TryLock(kPresence, kShared) : !m_isAlone) return kDBFileInUse;
  if (!m_isShared || m_isAlone) return kDBOk;

  // One who comes while others are in joins them only if the files at its names are still theirs: in one
  // that somebody has deleted or replaced, the newcomer would take itself for the first, and take what the
  // others hold. It then waits until they have all left, and the first to come after them makes the files
  // again.
  m_theirMark = MarkOf(m_companyPath);
  if (m_theirMark && m_file->FindLock(*m_theirMark)) return kDBOk;
  // Nobody can come while we hold the gate, but those who were in may all have died since we looked.
  if (!m_file->TryLock(kPresence, kExclusive)) return kDBFileInUse;
  m_isAlone = true;
  m_theirMark.reset();
  const VXDBRetCode cleared = ClearAway();
  m_file->TryLock(kPresence, kShared);
  return cleared;
}

VXDBRetCode Presence::ClearAway() {
  for (const Companion companion : kCompanions) {
    if (IsHeldForWriting(PathOf(companion, m_companyPath))) return kDBFileInUse;
  }
  // What a crash, a power cut or a tidy-minded user left behind. SQLite's own files hold what the log has
  // not yet moved into the file, and SQLite recovers them.
  DeleteUsersFiles();
  return kDBOk;
}

VXDBRetCode Presence::Join(std::optional<int32_t> userId, mode_t permissions) {
  if (!IsJoined()) return kDBFailed;
  VXDBRetCode result = m_isShared ? OpenSharedUsers(permissions) : OpenUsers(permissions, true);
  if (result == kDBOk) result = m_users.Atomically([&] { return Register(userId); });
  return UsersTrouble(result, m_isAlone);
}

VXDBRetCode Presence::OpenSharedUsers(mode_t permissions) {
  // The first user to come maps a whole region of the index, so an index that is shorter while others are in
  // was cut short under them, and they can no longer lock anything. A newcomer waits until they have left.
  const std::string indexPath = PathOf(Companion::kUsersIndex, m_companyPath);
  struct stat index;
  if (!m_isAlone && stat(indexPath.c_str(), &index) == 0 && index.st_size < kSmallestUsersIndex) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "%s is not opened until its users have all left: somebody has cut short %s under them",
                 m_companyPath.c_str(), indexPath.c_str());
    return kDBFileInUse;
  }
  if (const VXDBRetCode result = OpenUsers(permissions, m_isAlone); result != kDBOk) return result;

  // The files might have changed while SQLite opened them.
  const std::optional<Range> ours = MarkOf(m_companyPath);
  if (!ours) return m_isAlone ? kDBFailed : kDBFileInUse;
  if (m_theirMark && ours->start != m_theirMark->start) return kDBFileInUse;
  if (!m_file->TryLock(*ours, kShared)) return kDBFailed;
  for (const Companion companion : kUsersFiles) {
    const std::optional<Place> joined = PlaceOf(PathOf(companion, m_companyPath));
    if (!joined) return m_isAlone ? kDBFailed : kDBFileInUse;
    m_joinedFiles.push_back(*joined);
  }
  return kDBOk;
}

// A file opened alone keeps its users in memory, in a database that is made once and then kept between
// openings: those who were there before are dead when it is opened again, and are forgotten as it is joined.
VXDBRetCode Presence::OpenUsers(mode_t permissions, bool makesThem) {
  const bool keepsPrivateUsers = m_users.IsOpen() && !m_usersAreShared;
  if (keepsPrivateUsers && !m_isShared) return kDBOk;
  m_users.Close();
  m_usersAreShared = m_isShared;
  const std::string path = m_isShared ? PathOf(Companion::kUsers, m_companyPath) : ":memory:";

  // Closing a descriptor drops the locks that SQLite holds on that file anywhere in this process, so the
  // file is only touched when it is new.
  if (m_isShared && makesThem && access(path.c_str(), F_OK) != 0) {
    const int created = OpenOrCreate(path, permissions);
    if (created < 0) return kDBFailed;
    close(created);
  }
  VXDBRetCode result = m_users.Open(
      path, m_isShared ? Connection::Opening::kForWorkGuardingIndex : Connection::Opening::kForWork);
  if (result == kDBOk)
    result = m_users.RunScript(std::string(kUsersSettings) + (makesThem ? kUsersTables : ""));
  if (result == kDBOk) result = m_users.KeepSchema([this] { return UsersSchema().Check(m_users); });
  if (result == kDBOk && !makesThem) result = m_users.RunScript(kUsersReading);
  if (result != kDBOk) m_users.Close();
  return result;
}

VXDBRetCode Presence::Register(std::optional<int32_t> userId) {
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
  // Nobody else has had this attachment's number, so only a stranger can hold its byte.
  if (!m_file->TryLock(LifeSignOf(m_id), m_readsOnly ? kShared : kExclusive)) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "%s is not opened: somebody who is none of its users holds the byte by which this user "
                 "would show that it is alive",
                 m_companyPath.c_str());
    return kDBFileInUse;
  }
  const VXDBRetCode result = insert.Finish();
  return result == kDBOk && userId ? NameUser(*userId, Choicebox::OwnUserName(*userId)) : result;
}

bool Presence::Leave(bool holdsGate) {
  if (!IsJoined()) return false;

  const bool isLast = holdsGate && !m_readsOnly && m_file->TryLock(kPresence, kExclusive);
  if (m_usersAreShared) {
    if (isLast) m_users.LeaveFilesBesideAtClose();
    m_users.Close();
  } else {
    m_users.Rollback();
  }
  // By the time the last user leaves, the names may belong to the users of another file, in the folder that
  // took this one's name, or at the name that this file was moved from.
  if (isLast) std::ranges::for_each(m_joinedFiles, RemoveIfStillThere);
  ForgetJoining();
  return isLast;
}

// Closing a connection that the child inherited lets go of nothing.
void Presence::LeaveToParent() {
  m_users.Close();
  ForgetJoining();
}

void Presence::ForgetJoining() {
  m_joinedFiles.clear();
  m_file = nullptr;
  m_id = 0;
  m_isShared = false;
  m_isAlone = false;
  m_readsOnly = false;
  m_theirMark.reset();
  m_waitingLine.Reset();
}

void Presence::DeleteUsersFiles() const {
  for (const Companion companion : kUsersFiles) {
    unlink(PathOf(companion, m_companyPath).c_str());
  }
}

// Every attachment that others can see in a shared users' database may write the file, and holds its life
// sign exclusively: a shared lock on the byte is anybody's who may read the file.
bool Presence::IsAlive(int64_t attachment) const {
  return attachment == m_id || m_file->IsLockedExclusively(LifeSignOf(attachment).start);
}

VXDBRetCode Presence::Forget(int64_t attachment) {
  for (const char* forget :
       {"DELETE FROM semaphores WHERE attachment = ?", "DELETE FROM waiting_line WHERE attachment = ?",
        "DELETE FROM user_names WHERE attachment = ?", "DELETE FROM attachments WHERE id = ?"}) {
    if (const VXDBRetCode result = m_users.Run(forget, attachment); result != kDBOk) return result;
  }
  return kDBOk;
}

VXDBRetCode Presence::ForgetTheDead() {
  std::vector<int64_t> dead;
  Query attachments(m_users, "SELECT id FROM attachments");
  while (attachments.Next()) {
    if (!IsAlive(attachments.Integer(0))) dead.push_back(attachments.Integer(0));
  }

  VXDBRetCode result = attachments.Result();
  for (size_t i = 0; i < dead.size() && result == kDBOk; ++i) result = Forget(dead[i]);
  return result;
}

bool Presence::IsUserAttached(int32_t userId, const char* computerName) {
  if (!IsJoined()) return false;
  Query attachments(
      m_users, "SELECT id FROM attachments WHERE user = ?1 AND (?2 = '' OR computer = ?2 COLLATE NOCASE)",
      userId, computerName ? computerName : "");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return true;
  }
  return false;
}

VXDBRetCode Presence::NameUser(int32_t userId, std::string_view name) {
  if (!IsJoined()) return kDBNotOpen;
  // A nameless user is left unnamed, so that whoever knows that id by a name of its own keeps that one.
  if (name.empty())
    return m_users.Run("DELETE FROM user_names WHERE attachment = ? AND user = ?", m_id, userId);
  return m_users.Run("INSERT OR REPLACE INTO user_names VALUES(?, ?, ?)", m_id, userId, name);
}

std::optional<std::string> Presence::NameOfUserWhoIsIn(int32_t userId) {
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

void Presence::SetLastNoticeRead(int64_t notice) {
  if (!IsJoined()) return;
  m_users.Run("UPDATE attachments SET last_notice = ? WHERE id = ?", notice, m_id);
}

int64_t Presence::LastNoticeReadByAll() {
  if (!IsJoined()) return 0;
  Query attachments(m_users, "SELECT id, last_notice FROM attachments ORDER BY last_notice");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return attachments.Integer(1);
  }
  return 0;
}

}  // namespace Vaultserve
