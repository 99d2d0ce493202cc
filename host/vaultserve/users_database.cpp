#include "vaultserve/users_database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "choicebox/users.h"
#include "vaultserve/schema.h"
#include "vxbasekit/ops.h"
#include "vxplatform/process.h"

namespace Vaultserve {
namespace {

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

}  // namespace

VXDBRetCode UsersDatabase::Open(const std::string& companyPath, bool isShared, bool makesThem,
                                mode_t permissions) {
  m_companyPath = companyPath;
  // The first user to come maps a whole region of the index, so an index that is shorter while others are in
  // was cut short under them, and they can no longer lock anything. A newcomer waits until they have left.
  if (isShared && !makesThem) {
    const std::string indexPath = PathOf(Companion::kUsersIndex, m_companyPath);
    struct stat index;
    if (stat(indexPath.c_str(), &index) == 0 && index.st_size < kSmallestUsersIndex) {
      VX_LOG_ERROR(Util::kLevelUnexpected,
                   "%s is not opened until its users have all left: somebody has cut short %s under them",
                   m_companyPath.c_str(), indexPath.c_str());
      return kDBFileInUse;
    }
  }
  const VXDBRetCode result = OpenUsers(permissions, isShared, makesThem);
  m_isJoined = result == kDBOk;
  return result;
}

bool UsersDatabase::NoteJoinedFiles() {
  for (const Companion companion : kUsersFiles) {
    const std::optional<Place> joined = PlaceOf(PathOf(companion, m_companyPath));
    if (!joined) return false;
    m_joinedFiles.push_back(*joined);
  }
  return true;
}

VXDBRetCode UsersDatabase::Register(std::optional<int32_t> userId,
                                    const std::function<VXDBRetCode(int64_t attachment)>& takeLifeSign) {
  return m_sql.Atomically([&] { return Attach(userId, takeLifeSign); });
}

VXDBRetCode UsersDatabase::Attach(std::optional<int32_t> userId,
                                  const std::function<VXDBRetCode(int64_t attachment)>& takeLifeSign) {
  if (const VXDBRetCode result = ForgetTheDead(); result != kDBOk) return result;

  Query insert(m_sql, "INSERT INTO attachments(computer, user) VALUES(?, ?) RETURNING id",
               Platform::ComputerName());
  if (userId) {
    insert.Bind(*userId);
  } else {
    insert.Bind(std::nullopt);
  }
  if (!insert.Next()) return insert.WhyNoRow();

  m_id = insert.Integer(0);
  if (const VXDBRetCode taken = takeLifeSign(m_id); taken != kDBOk) return taken;
  const VXDBRetCode result = insert.Finish();
  return result == kDBOk && userId ? NameUser(*userId, Choicebox::OwnUserName(*userId)) : result;
}

// A file opened alone keeps its users in memory, in a database that is made once and then kept between
// openings: those who were there before are dead when it is opened again, and are forgotten as it is joined.
VXDBRetCode UsersDatabase::OpenUsers(mode_t permissions, bool isShared, bool makesThem) {
  const bool keepsPrivateUsers = m_sql.IsOpen() && !m_usersAreShared;
  if (keepsPrivateUsers && !isShared) return kDBOk;
  m_sql.Close();
  m_usersAreShared = isShared;
  const std::string path = isShared ? PathOf(Companion::kUsers, m_companyPath) : ":memory:";

  // Closing a descriptor drops the locks that SQLite holds on that file anywhere in this process, so the
  // file is only touched when it is new.
  if (isShared && makesThem && access(path.c_str(), F_OK) != 0) {
    const int created = OpenOrCreate(path, permissions);
    if (created < 0) return kDBFailed;
    close(created);
  }
  VXDBRetCode result =
      m_sql.Open(path, isShared ? Connection::Opening::kForWorkGuardingIndex : Connection::Opening::kForWork);
  if (result == kDBOk)
    result = m_sql.RunScript(std::string(kUsersSettings) + (makesThem ? kUsersTables : ""));
  if (result == kDBOk) result = m_sql.KeepSchema([this] { return UsersSchema().Check(m_sql); });
  if (result == kDBOk && !makesThem) result = m_sql.RunScript(kUsersReading);
  if (result != kDBOk) m_sql.Close();
  return result;
}

void UsersDatabase::Leave(bool isLast) {
  if (m_usersAreShared) {
    if (isLast) m_sql.LeaveFilesBesideAtClose();
    m_sql.Close();
  } else {
    m_sql.Rollback();
  }
  // By the time the last user leaves, the names may belong to the users of another file, in the folder that
  // took this one's name, or at the name that this file was moved from.
  if (isLast) std::ranges::for_each(m_joinedFiles, RemoveIfStillThere);
  ForgetJoining();
}

// Closing a connection that the child inherited lets go of nothing.
void UsersDatabase::LeaveToParent() {
  m_sql.Close();
  ForgetJoining();
}

void UsersDatabase::ForgetJoining() {
  m_joinedFiles.clear();
  m_isJoined = false;
  m_id = 0;
  m_waitingLine.Reset();
}

void UsersDatabase::DeleteFiles(const std::string& companyPath) {
  for (const Companion companion : kUsersFiles) {
    unlink(PathOf(companion, companyPath).c_str());
  }
}

VXDBRetCode UsersDatabase::Forget(int64_t attachment) {
  for (const char* forget :
       {"DELETE FROM semaphores WHERE attachment = ?", "DELETE FROM waiting_line WHERE attachment = ?",
        "DELETE FROM user_names WHERE attachment = ?", "DELETE FROM attachments WHERE id = ?"}) {
    if (const VXDBRetCode result = m_sql.Run(forget, attachment); result != kDBOk) return result;
  }
  return kDBOk;
}

VXDBRetCode UsersDatabase::ForgetTheDead() {
  std::vector<int64_t> dead;
  Query attachments(m_sql, "SELECT id FROM attachments");
  while (attachments.Next()) {
    if (!IsAlive(attachments.Integer(0))) dead.push_back(attachments.Integer(0));
  }

  VXDBRetCode result = attachments.Result();
  for (size_t i = 0; i < dead.size() && result == kDBOk; ++i) result = Forget(dead[i]);
  return result;
}

bool UsersDatabase::IsUserAttached(int32_t userId, const char* computerName) {
  if (!IsJoined()) return false;
  Query attachments(
      m_sql, "SELECT id FROM attachments WHERE user = ?1 AND (?2 = '' OR computer = ?2 COLLATE NOCASE)",
      userId, computerName ? computerName : "");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return true;
  }
  return false;
}

VXDBRetCode UsersDatabase::NameUser(int32_t userId, std::string_view name) {
  if (!IsJoined()) return kDBNotOpen;
  // A nameless user is left unnamed, so that whoever knows that id by a name of its own keeps that one.
  if (name.empty())
    return m_sql.Run("DELETE FROM user_names WHERE attachment = ? AND user = ?", m_id, userId);
  return m_sql.Run("INSERT OR REPLACE INTO user_names VALUES(?, ?, ?)", m_id, userId, name);
}

std::optional<std::string> UsersDatabase::NameOfUserWhoIsIn(int32_t userId) {
  if (!IsJoined()) return std::nullopt;
  // A user who logged in again, or under a new name, has the latest row.
  Query names(
      m_sql, "SELECT attachment, name FROM user_names WHERE user = ? AND attachment <> ? ORDER BY rowid DESC",
      userId, m_id);
  while (names.Next()) {
    if (IsAlive(names.Integer(0))) return std::string(names.Text(1));
  }
  return std::nullopt;
}

void UsersDatabase::SetLastNoticeRead(int64_t notice) {
  if (!IsJoined()) return;
  m_sql.Run("UPDATE attachments SET last_notice = ? WHERE id = ?", notice, m_id);
}

int64_t UsersDatabase::LastNoticeReadByAll() {
  if (!IsJoined()) return 0;
  Query attachments(m_sql, "SELECT id, last_notice FROM attachments ORDER BY last_notice");
  while (attachments.Next()) {
    if (IsAlive(attachments.Integer(0))) return attachments.Integer(1);
  }
  return 0;
}

}  // namespace Vaultserve
