#include "vaultserve/record_numbers.h"

#include <algorithm>
#include <climits>

namespace Vaultserve {

int32_t RecordNumbers::Take(Space space, uint32_t count) {
  constexpr int32_t kNoNumber = 0;
  // Two statements, not one with RETURNING: for that SQLite makes a table of its own and journals the
  // statement, which at every save costs more than looking again.
  std::optional<int64_t> last;
  m_sql.Atomically([&] {
    const VXDBRetCode moved = m_sql.Run(
        "UPDATE record_numbers SET last = MAX(last, ?3) + ?1 WHERE space = ?2 AND MAX(last, ?3) + ?1 <= ?4",
        count, int32_t{space}, m_kept[space], INT32_MAX);
    if (moved != kDBOk || m_sql.ChangedRows() == 0) return moved;
    last = m_sql.Integer("SELECT last FROM record_numbers WHERE space = ?", int32_t{space});
    return last ? kDBOk : kDBFailed;
  });
  if (!last) return kNoNumber;
  m_taken[space] = *last;
  return static_cast<int32_t>(*last - count + 1);
}

int32_t RecordNumbers::Last(Space space) {
  return static_cast<int32_t>(
      m_sql.Integer("SELECT last FROM record_numbers WHERE space = ?", int32_t{space}).value_or(0));
}

void RecordNumbers::Committed() {
  m_taken = {};
  m_kept = {};
}

void RecordNumbers::RolledBackToBeDoneAgain() {
  const PerSpace taken = std::exchange(m_taken, {});
  if (taken == PerSpace{}) return;
  for (size_t space = 0; space < m_kept.size(); ++space)
    m_kept[space] = std::max(m_kept[space], taken[space]);

  const VXDBRetCode result = m_sql.Atomically([&] {
    for (const Space space : {kOrdinary, kInventory}) {
      m_sql.Run("UPDATE record_numbers SET last = MAX(last, ?) WHERE space = ?", m_kept[space],
                int32_t{space});
    }
    return kDBOk;
  });
  // Otherwise this process still never hands them out again, for Take passes them.
  if (result == kDBOk) m_kept = {};
}

void RecordNumbers::Forget() {
  m_taken = {};
  m_kept = {};
}

}  // namespace Vaultserve
