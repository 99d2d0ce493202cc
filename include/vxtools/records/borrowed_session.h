// A database session on loan for the life of a scope or of an object.
#pragma once

#include "vxtools/records/imports/vaultserve_session.h"

class BorrowedSession {
 public:
  // A null manager is the current one. With `shared`, that session is borrowed once more.
  explicit BorrowedSession(IDBManager* manager = nullptr, IVDBSession* shared = nullptr)
      : m_manager(manager ? manager : VXCompanyFile::GetCurrentEmulationMgr()),
        m_session(m_manager->GetSession(shared)) {}

  ~BorrowedSession() {
    if (m_session) m_manager->ReleaseSession(m_session);
  }

  BorrowedSession(const BorrowedSession&) = delete;
  BorrowedSession& operator=(const BorrowedSession&) = delete;

  // False when the manager had none to lend.
  explicit operator bool() const { return m_session != nullptr; }

  IVDBSession* Get() const { return m_session; }
  IVDBSession* operator->() const { return m_session; }
  IDBManager* Manager() const { return m_manager; }

  // Asks again if the manager had none to lend before.
  IVDBSession& Demand() {
    if (!m_session) m_session = m_manager->GetSession(nullptr);
    return *m_session;
  }

  // The call that the manager expects ahead of every read, write, delete and positioning read.
  void Prepare() const {
    if (DBMgr::IFileManager* source = m_manager->GetSource()) {
      source->Prepare();
    } else {
      m_manager->Prepare();
    }
  }

  bool IsServedFromSql() const {
    IDBManager* manager = m_session ? m_session->GetManager() : nullptr;
    DBMgr::IFileManager* source = manager ? manager->GetSource() : nullptr;
    return source && source->GetKind() == DBMgr::kSqlFile;
  }

 private:
  IDBManager* m_manager;
  IVDBSession* m_session;
};
