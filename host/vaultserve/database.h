// The reference host's database manager: a company file of either kind, kept in SQLite.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vaultserve/connection.h"
#include "vaultserve/global_write_lock.h"
#include "vaultserve/notices.h"
#include "vaultserve/open_file.h"
#include "vaultserve/record_numbers.h"
#include "vaultserve/semaphores.h"
#include "vxhost/company_file.h"
#include "vxtools/core/notification.h"

namespace Vaultserve {

class Session;

// What has become of the application's own database, for those who keep part of it in memory.
struct CNotifyStorage : Notification<CNotifyStorage> {
  enum Event { kCommitted, kRolledBack, kClosed };

  explicit CNotifyStorage(Event what) : event(what) {}

  Event event;
};

class Database final : public IDBManager, public DBMgr::IFileManager {
 public:
  // The application's own. It is closed when the process ends, but never destroyed.
  static Database& Current();

  Database();
  ~Database() override;

  // These outlive every opening of a file, and refuse their work while none is open.
  Connection& Sql() { return m_sql; }
  UsersDatabase& Users() { return m_presence.Users(); }
  SemaphoreTable& Semaphores() { return m_semaphores; }
  Notices& Line() { return m_notices; }
  RecordNumbers& Numbers() { return m_numbers; }

  // End the connection's transaction, and with it the notices that it held back.
  VXDBRetCode Commit();
  VXDBRetCode Rollback();

  // Tells one opening of a file from the next.
  uint64_t OpeningNumber() const { return m_openings; }

  int32_t Open(OpenMode mode, int32_t userId, const char* path, uint32_t cacheKilobytes,
               bool attach) override;
  int32_t Create(OpenMode mode, const char* path, uint32_t fileKind, uint32_t userId, uint32_t pageSize,
                 uint32_t cacheKilobytes) override;
  VXDBRetCode Finish(bool keepOpenWork, bool inAHurry) override;
  const char* GetDataFilePath() override { return m_path.c_str(); }
  bool IsNative() override { return true; }
  DBKeyKind GetKeyKind(int16_t file) override;
  IVDBSession* GetSession(IVDBSession* shared) override;
  void ReleaseSession(IVDBSession* session) override;
  DBMgr::IFileManager* GetSource() override { return m_sql.IsOpen() ? this : nullptr; }

  // There is no server to wake, and no write that waits to be sent.
  void Prepare() override {}

  DBMgr::FileKind GetKind() override { return m_layout.kind; }
  Util::TString GetServerName() override;
  int32_t GetSampleDay() override { return m_layout.sampleDay; }
  int32_t GetSampleMonth() override { return m_layout.sampleMonth; }
  int32_t GetSampleYear() override { return m_layout.sampleYear; }
  Util::Status LockForWriting(uint32_t* userId) override;
  Util::Status UnlockForWriting(uint32_t userId) override;

 private:
  void Announce(CNotifyStorage::Event event) const;
  void TabulateKeyKinds();

  Connection m_sql{Connection::Waiting::kWithLockWaitCallback};
  Presence m_presence;
  GlobalWriteLock m_writeLock{m_presence};
  SemaphoreTable m_semaphores{m_presence.Users()};
  OpenFile m_file{m_sql, m_presence};
  Notices m_notices{m_sql, m_presence.Users(), m_semaphores};
  RecordNumbers m_numbers{m_sql};

  std::string m_path;
  Host::CompanyFileLayout m_layout = {.kind = DBMgr::kNoFile};
  // The layout's kinds of key, asked for at every read and write, by file up to the highest listed. Files
  // below 0 are looked up in the layout.
  std::vector<DBKeyKind> m_keyKinds;
  uint64_t m_openings = 0;

  std::vector<std::unique_ptr<Session>> m_sessions;
  std::vector<Session*> m_idleSessions;
};

// The connection of the application's company file, on which every part of the host runs its SQL.
inline Connection& Sql() { return Database::Current().Sql(); }

}  // namespace Vaultserve
