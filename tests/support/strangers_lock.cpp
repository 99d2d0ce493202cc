#include "support/strangers_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Support {

StrangersLock::StrangersLock(const std::string& path, int64_t start, int64_t length)
    : m_process([=](const Channel& test) {
        test.Receive();
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct flock lock = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
        ASSERT_EQ(fcntl(file, F_SETLK, &lock), 0) << path;
        test.Send();
        test.Receive();
      }) {}

bool StrangersLock::Lock() {
  m_process.Send();
  m_isLocked = m_process.Receive().has_value();
  return m_isLocked;
}

void StrangersLock::LetGo() {
  if (m_isDone) return;
  m_isDone = true;
  if (!m_isLocked) Lock();
  m_process.Send();
  EXPECT_EQ(m_process.Wait(), 0);
}

}  // namespace Support
