// Carries inter-user notifications to the other users of a company file.
//
// A notice is a row of the company file, written in the transaction that it tells of: nobody hears of a
// change that is rolled back, or before it can be read, and no crash can separate the two.
#pragma once

#include <cstdint>
#include <vector>

#include "vaultserve/connection.h"
#include "vaultserve/semaphores.h"
#include "vaultserve/users_database.h"
#include "vxhost/notices.h"

namespace Vaultserve {

using Host::Notice;

class Notices {
 public:
  Notices(Connection& sql, UsersDatabase& users, SemaphoreTable& semaphores)
      : m_sql(sql), m_users(users), m_semaphores(semaphores) {}

  // For a file that was just opened: what was posted before is no news.
  VXDBRetCode Start();

  // Inside a transaction that has only read, the notice is held back so as not to make a writer of it.
  void Post(Notice notice);

  // Writes the notices that were held back, or whose writing failed, if that can be done now.
  void PostHeld();
  void DropHeld() { m_held.clear(); }

  // What others have posted since the last call, oldest first. Nothing while a transaction is open. Ours that
  // wait are written first.
  std::vector<Notice> Take();

 private:
  VXDBRetCode Write(const Notice& notice);

  Connection& m_sql;
  UsersDatabase& m_users;
  SemaphoreTable& m_semaphores;
  std::vector<Notice> m_held;
  int64_t m_lastRead = 0;
};

}  // namespace Vaultserve
