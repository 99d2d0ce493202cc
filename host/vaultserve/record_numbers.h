// The counters of the numbers of new records: the rows of the table record_numbers.
//
// A counter is written in the open transaction, so a rollback puts the numbers that the transaction took back
// in the pool. When the commit answers kDBRetry, though, the work is done again, and it may keep the numbers
// of its first attempt: had they gone back, another user could meanwhile save a record under one of them, or
// the second attempt could hand one out again. So those numbers are taken again at once, before the library
// gives up the global write lock that kept the others out.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "vaultserve/connection.h"

namespace Vaultserve {

class RecordNumbers {
 public:
  enum Space { kOrdinary = 0, kInventory = 1 };

  explicit RecordNumbers(Connection& sql) : m_sql(sql) {}

  // The first of `count` new numbers, in the open transaction or else at once. 0 when there are none.
  int32_t Take(Space space, uint32_t count);

  // The last number handed out; 0 when there is none.
  int32_t Last(Space space);

  // How the open transaction ended. The numbers that it took go back to the pool, unless its work is to be
  // done again.
  void Committed();
  void RolledBack() { m_taken = {}; }
  void RolledBackToBeDoneAgain();

  // For the next opening of a file.
  void Forget();

 private:
  using PerSpace = std::array<int64_t, 2>;

  Connection& m_sql;
  PerSpace m_taken{};  // The highest number that the open transaction took.
  PerSpace m_kept{};   // Numbers that must not be handed out again, and that the file may not know of yet.
};

}  // namespace Vaultserve
