#include "vaultserve/notices.h"

#include <utility>

namespace Vaultserve {
namespace {

constexpr int64_t kNoticesBetweenPrunings = 256;

}  // namespace

VXDBRetCode Notices::Start() {
  m_held.clear();

  Query newest(m_sql, "SELECT coalesce(max(id), 0) FROM notices");
  if (!newest.Next()) return newest.WhyNoRow();
  m_lastRead = newest.Integer(0);
  m_users.SetLastNoticeRead(m_lastRead);
  return kDBOk;
}

void Notices::Post(Notice notice) {
  if (!m_users.IsShared()) return;
  m_held.push_back(std::move(notice));
  PostHeld();
}

// A notice that cannot be written waits, with those behind it, for the next chance. Inside a transaction that
// fails the transaction, whose end drops them.
void Notices::PostHeld() {
  if (m_sql.InTransaction() && !m_sql.IsWriting()) return;
  size_t written = 0;
  while (written < m_held.size() && m_sql.Atomically([&] { return Write(m_held[written]); }) == kDBOk)
    ++written;
  m_held.erase(m_held.begin(), m_held.begin() + static_cast<ptrdiff_t>(written));
}

VXDBRetCode Notices::Write(const Notice& notice) {
  const std::optional<int64_t> id =
      m_sql.Integer("INSERT INTO notices(sender, kind, value, user) VALUES(?, ?, ?, ?) RETURNING id",
                    m_users.Id(), notice.kind, notice.value, notice.userId);
  if (!id) return kDBFailed;
  if (*id % kNoticesBetweenPrunings != 0) return kDBOk;

  // The new row stays, so ids never start over.
  return m_sql.Run("DELETE FROM notices WHERE id <= ?", m_users.LastNoticeReadByAll());
}

std::vector<Notice> Notices::Take() {
  std::vector<Notice> notices;
  if (!m_users.IsShared() || m_sql.InTransaction()) return notices;
  // The application is idle, and may take no other lock, nor send anything, for a long time.
  m_semaphores.CatchUpOnClears();
  PostHeld();

  const int64_t readBefore = m_lastRead;
  Query rows(m_sql, "SELECT id, sender, kind, value, user FROM notices WHERE id > ? ORDER BY id", readBefore);
  while (rows.Next()) {
    m_lastRead = rows.Integer(0);
    if (rows.Integer(1) == m_users.Id()) continue;
    notices.push_back({std::string(rows.Text(2)), static_cast<int32_t>(rows.Integer(3)),
                       static_cast<uint16_t>(rows.Integer(4))});
  }
  if (m_lastRead != readBefore) m_users.SetLastNoticeRead(m_lastRead);
  return notices;
}

}  // namespace Vaultserve
