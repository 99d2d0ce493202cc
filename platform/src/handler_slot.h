// Where the platform keeps a handler that the application may replace.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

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
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_handler, std::move(handler));
  }

  Result operator()(Arguments... arguments) {
    std::unique_lock lock(m_mutex);
    const Handler handler = m_handler ? m_handler : m_fallback;
    lock.unlock();
    return handler(arguments...);
  }

 private:
  std::mutex m_mutex;
  Handler m_handler;
  Result (*m_fallback)(Arguments...);
};

}  // namespace Platform
