// A second, real process for a test, and a line to talk to it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Support {

// One end of the line between a test and its child.
class Channel {
 public:
  void Send(int64_t value = 0) const;
  // Waits for the next value; none once the other process has ended and all that it sent is read.
  std::optional<int64_t> Receive() const;

 protected:
  friend class ChildProcess;
  int m_socket = -1;
};

// Runs `body` in a fork of this process. The child inherits everything, so start it before opening what must
// not cross a fork: a company file, a held lock, a thread. It may use the test macros, and it dies with its
// parent.
class ChildProcess : public Channel {
 public:
  explicit ChildProcess(const std::function<void(const Channel& parent)>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the end: 0 when `body` returned and no expectation failed, the code of an exit, or 128 + a
  // signal.
  int Wait();
  // Ends it with SIGKILL and waits until it is gone.
  void Kill();

 private:
  pid_t m_id;
  std::optional<int> m_result;
};

}  // namespace Support
