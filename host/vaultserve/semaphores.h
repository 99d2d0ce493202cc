// The semaphores among the users of a company file: a table in the users' database (users_database.h), where
// a row counts only while the attachment that set it is alive.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vaultserve/users_database.h"

namespace Vaultserve {

class SemaphoreTable {
 public:
  struct Batch {
    std::span<const char* const> names;
    std::span<const int32_t> values;
  };

  // `users` stays the caller's, and outlives this.
  explicit SemaphoreTable(UsersDatabase& users) : m_users(users) {}

  // As the semaphore operations of IVDBSession. A semaphore that is free is still refused to whoever comes
  // after a user who keeps asking for it, and that user is named as its holder.
  int32_t Set(Batch semaphores, int32_t userId);
  void Clear(Batch semaphores, int32_t userId);
  int32_t Test(const char* name, int32_t value);

  // Nobody hears of a Clear that fails, so it is kept, and made again by this and before every Set and Clear.
  VXDBRetCode CatchUpOnClears();

  // Once the company file is closed: its semaphores went with the users' database.
  void Forget();

 private:
  struct Holder {
    int64_t attachment;
    int32_t userId;
  };

  struct OwedClear {
    std::string name;
    int32_t value;
    int32_t userId;
  };

  VXDBRetCode FindHolder(const char* name, int32_t value, std::optional<Holder>& holder);

  UsersDatabase& m_users;
  std::vector<OwedClear> m_owedClears;
};

}  // namespace Vaultserve
