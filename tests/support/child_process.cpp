#include "support/child_process.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <system_error>

namespace Support {

void Channel::Send(int64_t value) const { send(m_socket, &value, sizeof value, MSG_NOSIGNAL); }

std::optional<int64_t> Channel::Receive() const {
  int64_t value = 0;
  if (TEMP_FAILURE_RETRY(recv(m_socket, &value, sizeof value, MSG_WAITALL)) != sizeof value)
    return std::nullopt;
  return value;
}

ChildProcess::ChildProcess(const std::function<void(const Channel&)>& body) {
  int ends[2];
  std::fflush(nullptr);
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (m_id = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot start a child process");
  }
  const bool isChild = m_id == 0;
  m_socket = ends[isChild];
  close(ends[!isChild]);
  if (!isChild) return;

  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    body(*this);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the child process threw: " << error.what();
  } catch (...) {
    ADD_FAILURE() << "the child process threw";
  }
  std::fflush(nullptr);
  _exit(testing::Test::HasFailure());
}

ChildProcess::~ChildProcess() {
  Kill();
  close(m_socket);
}

int ChildProcess::Wait() {
  if (!m_result) {
    int status = 0;
    TEMP_FAILURE_RETRY(waitpid(m_id, &status, 0));
    m_result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return *m_result;
}

void ChildProcess::Kill() {
  if (!m_result) kill(m_id, SIGKILL);
  Wait();
}

}  // namespace Support
