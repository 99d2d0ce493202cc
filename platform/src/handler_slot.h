// Where the platform keeps a handler that the application may replace.
#pragma once

#include <functional>
#include <utility>

#include "vxplatform/mutex.h"

namespace Platform {

// Any thread may use a slot. The handler runs outside the lock, so it may call back into the platform.
template <typename Signature>
class HandlerSlot;

template <typename Result, typename... Arguments>
class HandlerSlot<Result(Arguments...)> {
 public:
  using Handler = std::function<Result(Arguments...)>;

  // `fallback` serves while no handler is installed.
  explicit HandlerSlot(Result (*fallback)(Arguments...)) : m_fallback(fallback) {}

  Handler Exchange(Handler handler) {
    const MutexLock lock(m_mutex);
    return std::exchange(m_handler, std::move(handler));
  }

  Result operator()(Arguments... arguments) {
    MutexLock lock(m_mutex);
    const Handler handler = m_handler ? m_handler : m_fallback;
    lock.Unlock();
    return handler(arguments...);
  }

 private:
  Mutex m_mutex;
  Handler m_handler VX_GUARDED_BY(m_mutex);
  Result (*m_fallback)(Arguments...);
};

}  // namespace Platform
