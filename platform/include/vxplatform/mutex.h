// A mutex whose use the compiler checks. Members that it guards are marked VX_GUARDED_BY(mutex), and
// functions that expect it held VX_REQUIRES(mutex); the clang build (-Wthread-safety) then refuses any code
// that touches them without holding it. Other compilers see plain std::mutex.
//
//   class Queue {
//    public:
//     void Post(int value) {
//       const Platform::MutexLock lock(m_mutex);
//       m_values.push_back(value);
//     }
//    private:
//     Platform::Mutex m_mutex;
//     std::deque<int> m_values VX_GUARDED_BY(m_mutex);
//   };
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <type_traits>

#if defined(__clang__)
#define VX_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define VX_THREAD_ANNOTATION(x)
#endif

#define VX_CAPABILITY(name) VX_THREAD_ANNOTATION(capability(name))
#define VX_SCOPED_CAPABILITY VX_THREAD_ANNOTATION(scoped_lockable)
#define VX_GUARDED_BY(mutex) VX_THREAD_ANNOTATION(guarded_by(mutex))
#define VX_PT_GUARDED_BY(mutex) VX_THREAD_ANNOTATION(pt_guarded_by(mutex))
#define VX_REQUIRES(...) VX_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define VX_EXCLUDES(...) VX_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define VX_ACQUIRE(...) VX_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define VX_RELEASE(...) VX_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define VX_RETURN_CAPABILITY(mutex) VX_THREAD_ANNOTATION(lock_returned(mutex))

namespace Platform {

// `Native` is std::mutex or std::recursive_mutex.
template <typename Native>
class VX_CAPABILITY("mutex") BasicMutex {
 public:
  void lock() VX_ACQUIRE() { m_native.lock(); }
  void unlock() VX_RELEASE() { m_native.unlock(); }

 private:
  template <typename>
  friend class BasicMutexLock;

  Native m_native;
};

using Mutex = BasicMutex<std::mutex>;
// Held again by the thread that holds it, as often as it likes; it is free when each hold has ended.
using RecursiveMutex = BasicMutex<std::recursive_mutex>;

// Holds a mutex for its scope. Unlock and Lock give it up and take it back within the scope.
template <typename Native>
class VX_SCOPED_CAPABILITY BasicMutexLock {
 public:
  explicit BasicMutexLock(BasicMutex<Native>& mutex) VX_ACQUIRE(mutex) : m_lock(mutex.m_native) {}
  ~BasicMutexLock() VX_RELEASE() {}

  BasicMutexLock(const BasicMutexLock&) = delete;
  BasicMutexLock& operator=(const BasicMutexLock&) = delete;

  void Unlock() VX_RELEASE() { m_lock.unlock(); }
  void Lock() VX_ACQUIRE() { m_lock.lock(); }

  // Gives the mutex up until `condition` is notified (or wakes by itself), and holds it again on return. The
  // caller tests what it waits for in a loop, where the compiler sees that the mutex is held.
  void Wait(std::condition_variable& condition) requires std::is_same_v<Native, std::mutex> {
    condition.wait(m_lock);
  }
  template <typename Clock, typename Duration>
  std::cv_status WaitUntil(
      std::condition_variable& condition,
      const std::chrono::time_point<Clock, Duration>& deadline) requires std::is_same_v<Native, std::mutex> {
    return condition.wait_until(m_lock, deadline);
  }

 private:
  std::unique_lock<Native> m_lock;
};

template <typename Native>
BasicMutexLock(BasicMutex<Native>&) -> BasicMutexLock<Native>;

using MutexLock = BasicMutexLock<std::mutex>;
using RecursiveMutexLock = BasicMutexLock<std::recursive_mutex>;

}  // namespace Platform
