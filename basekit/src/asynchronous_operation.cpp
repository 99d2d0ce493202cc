#include "vxbasekit/asynchronous_operation.h"

#include <atomic>
#include <condition_variable>
#include <future>

#include "vxplatform/mutex.h"

namespace Util {
namespace {

constexpr std::chrono::milliseconds kUpdateInterval{50};

std::atomic<UpdateCallback*> defaultCallback;

// Counts the running operations.
class Gate {
 public:
  bool Enter() {
    const Platform::MutexLock lock(m_mutex);
    if (!m_closed) ++m_running;
    return !m_closed;
  }

  void Leave() {
    const Platform::MutexLock lock(m_mutex);
    --m_running;
    m_left.notify_all();
  }

  bool Close(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Platform::MutexLock lock(m_mutex);
    m_closed = true;
    while (m_running != 0) {
      if (lock.WaitUntil(m_left, deadline) == std::cv_status::timeout) return m_running == 0;
    }
    return true;
  }

 private:
  Platform::Mutex m_mutex;
  std::condition_variable m_left;
  int m_running VX_GUARDED_BY(m_mutex) = 0;
  bool m_closed VX_GUARDED_BY(m_mutex) = false;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

}  // namespace

bool AsynchronousOperation::Run(const std::function<void()>& work) {
  if (!TheGate().Enter()) return false;
  struct Leaver {
    ~Leaver() { TheGate().Leave(); }
  } const leaver;

  std::future<void> done = std::async(std::launch::async, work);
  UpdateCallback* callback = defaultCallback;
  while (callback && done.wait_for(kUpdateInterval) == std::future_status::timeout) {
    if (callback->Update() != 0) break;
  }
  done.get();
  return true;
}

UpdateCallback* AsynchronousOperation::SetDefaultUpdateCallback(UpdateCallback* callback) {
  return defaultCallback.exchange(callback);
}

bool AsynchronousOperation::Shutdown(uint32_t timeoutMs) {
  return TheGate().Close(std::chrono::milliseconds(timeoutMs));
}

}  // namespace Util
