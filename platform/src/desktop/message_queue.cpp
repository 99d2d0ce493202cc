/*
 * Gives each thread a queue that holds posted messages, one pending quit and its timers. Next
 * looks for them in that order. PeekMessageA takes what is there now, and GetMessageA repeats it,
 * resting in Wait between tries. DispatchMessageA then calls a timer's procedure or sends the
 * message to its window.
 */
#include "vxplatform/desktop/message_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/hook_chain.h"
#include "desktop/window_record.h"
#include "vxplatform/mutex.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"

namespace Platform {
namespace {

// While it sleeps towards a timer, a thread looks this often for what other threads have posted.
constexpr DWORD kTimerWaitSliceMs = 10;

bool IsGone(HWND window) { return window && !IsWindow(window); }

struct Filter {
  HWND window;
  UINT first, last;

  // A range of 0 to 0 means any message and a null window any target. A given window lets its
  // children's messages through too.
  bool Passes(HWND target, UINT message) const {
    const bool anyMessage = first == 0 && last == 0;
    return (anyMessage || (message >= first && message <= last)) && (!window || IsWithin(target, window));
  }
};

struct Timer {
  HWND window;
  UINT_PTR id;
  DWORD interval;
  DWORD startedAt;
  TIMERPROC procedure;
  uint64_t start = 0;  // Which of the thread's SetTimer calls started it.

  // Stops at 0 once due: an interval of 100 started at tick 1000 has 70 left at 1030 and 0 at
  // 1250. The unsigned subtraction stays right when the tick count wraps.
  DWORD TimeLeft() const { return interval - std::min(interval, GetTickCount() - startedAt); }
};

}  // namespace

// Only the posted messages are shared with other threads.
class MessageQueue {
 public:
  void Post(const MSG& message) {
    const MutexLock lock(m_mutex);
    m_posted.push_back(message);
    m_arrival.notify_one();
  }

  // Kept out of the posted messages so that it waits behind them. A second call replaces the exit
  // code.
  void PostQuit(int exitCode) { m_quit = MSG{.message = WM_QUIT, .wParam = static_cast<WPARAM>(exitCode)}; }

  std::optional<MSG> Next(const Filter& filter, bool remove) {
    if (const auto posted = NextPosted(filter, remove)) return posted;
    // A quit ignores the filter.
    if (m_quit) return remove ? std::exchange(m_quit, std::nullopt) : m_quit;
    return NextTimer(filter, remove);
  }

  // Returns when there may be something for Next to find.
  void Wait(const Filter& filter) {
    // With 35 ms left this sleeps 10 and returns for another look; a due timer returns at once.
    if (const Timer* timer = SoonestTimer(filter)) {
      Sleep(std::min(timer->TimeLeft(), kTimerWaitSliceMs));
    } else if (!m_quit) {
      // Only this thread can start its timers or post its quit, so while it sleeps here nothing
      // but a post can bring news. The loop goes back to sleep after messages that the filter
      // rejects.
      MutexLock lock(m_mutex);
      while (FindPosted(filter) == m_posted.end()) lock.Wait(m_arrival);
    }
  }

  bool HoldsKeys() { return NextPosted({nullptr, WM_KEYFIRST, WM_KEYLAST}, false).has_value(); }

  Timer* FindTimer(HWND window, UINT_PTR id) {
    const auto found = std::ranges::find_if(
        m_timers, [=](const Timer& timer) { return timer.window == window && timer.id == id; });
    return found == m_timers.end() ? nullptr : &*found;
  }

  // Only here does a timer get a new start number. NextTimer restarts through PutTimer and keeps
  // the old one, so a repeating timer does not look newly started to HasTimerStartedAfter.
  UINT_PTR StartTimer(Timer timer) {
    timer.start = ++m_timersStarted;
    return PutTimer(timer);
  }

  uint64_t TimersStarted() const { return m_timersStarted; }

  bool HasTimerStartedAfter(uint64_t start) {
    // A destroyed window's timers will never fire, so they must not count.
    std::erase_if(m_timers, [](const Timer& timer) { return IsGone(timer.window); });
    return std::ranges::any_of(m_timers, [=](const Timer& timer) { return timer.start > start; });
  }

  bool StopTimer(HWND window, UINT_PTR id) {
    const Timer* timer = FindTimer(window, id);
    if (timer) m_timers.erase(m_timers.begin() + (timer - m_timers.data()));
    return timer != nullptr;
  }

 private:
  std::deque<MSG>::iterator FindPosted(const Filter& filter) VX_REQUIRES(m_mutex) {
    return std::ranges::find_if(
        m_posted, [&](const MSG& posted) { return filter.Passes(posted.hwnd, posted.message); });
  }

  std::optional<MSG> NextPosted(const Filter& filter, bool remove) {
    const MutexLock lock(m_mutex);
    // Drops messages to destroyed windows even when only peeking, and searches anew each time
    // because erasing invalidates the iterator. These checks take the window table's lock while
    // this one is held, so code that holds the table's lock must not call into a queue.
    for (auto found = FindPosted(filter); found != m_posted.end(); found = FindPosted(filter)) {
      const MSG message = *found;
      const bool undeliverable = IsGone(message.hwnd);
      if (remove || undeliverable) m_posted.erase(found);
      if (!undeliverable) return message;
    }
    return {};
  }

  // Starts it, or starts it again with the same id.
  UINT_PTR PutTimer(Timer timer) {
    const bool restarted = StopTimer(timer.window, timer.id);
    // A window's timer keeps the caller's id. One without a window gets a fresh id, unless it
    // names a running timer that it replaces.
    if (!timer.window && !restarted) timer.id = ++m_lastTimerId;
    return m_timers.emplace_back(timer).id;
  }

  // Of those that are due, the one that stands first.
  Timer* SoonestTimer(const Filter& filter) {
    std::erase_if(m_timers, [](const Timer& timer) { return IsGone(timer.window); });
    Timer* soonest = nullptr;
    for (Timer& timer : m_timers) {
      if (!filter.Passes(timer.window, WM_TIMER)) continue;
      if (!soonest || timer.TimeLeft() < soonest->TimeLeft()) soonest = &timer;
    }
    return soonest;
  }

  std::optional<MSG> NextTimer(const Filter& filter, bool remove) {
    const Timer* soonest = SoonestTimer(filter);
    if (!soonest || soonest->TimeLeft() > 0) return {};

    // Restarting puts it last, so a short timer cannot starve the others.
    Timer timer = *soonest;
    // Counts from now, so missed periods are not made up: an interval of 100 fetched after 250 ms
    // gives one message, and the next is due 100 ms later.
    timer.startedAt = GetTickCount();
    // Erases the entry that `soonest` points to; from here on only the copy may be used.
    if (remove) PutTimer(timer);
    return MSG{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure)};
  }

  Mutex m_mutex;
  std::condition_variable m_arrival;
  std::deque<MSG> m_posted VX_GUARDED_BY(m_mutex);
  std::optional<MSG> m_quit;
  std::vector<Timer> m_timers;
  UINT_PTR m_lastTimerId = 0;
  uint64_t m_timersStarted = 0;
};

// Shared ownership, because window records hold on to their creator's queue and may outlast its
// thread.
const std::shared_ptr<MessageQueue>& CurrentQueue() {
  // The main thread's queue is never destroyed: statics still stop their timers after its thread-locals are
  // gone.
  if (IsMainThread()) {
    static const auto& mainQueue = *new std::shared_ptr(std::make_shared<MessageQueue>());
    return mainQueue;
  }
  thread_local const auto queue = std::make_shared<MessageQueue>();
  return queue;
}

}  // namespace Platform

using Platform::CurrentQueue;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto record = Platform::FindWindowRecord(window);
  // The desktop has a record but no queue, so posting to it fails like posting to an unknown
  // window. A null window means the caller's own queue.
  if (window && !(record && record->queue)) return FALSE;
  (record ? record->queue : CurrentQueue())->Post({window, message, wParam, lParam});
  return TRUE;
}

void PostQuitMessage(int exitCode) { CurrentQueue()->PostQuit(exitCode); }

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT removal) {
  const auto next = CurrentQueue()->Next({window, first, last}, removal & PM_REMOVE);
  if (!next) return FALSE;

  *message = *next;
  // Runs after the copy, so hooks get the caller's own message, with wParam telling whether it was
  // removed.
  Platform::CallHooks(WH_GETMESSAGE, removal & PM_REMOVE, reinterpret_cast<LPARAM>(message));
  return TRUE;
}

namespace Platform {
namespace {

// Removes the next message that passes the filter, and waits for one while `mayCome` says that one may.
template <class MayCome>
bool TakeNextMessage(MSG* message, const Filter& filter, MayCome mayCome) {
  const auto take = [&] {
    return PeekMessageA(message, filter.window, filter.first, filter.last, PM_REMOVE);
  };
  if (take()) return true;
  // Runs at most once per call, and only when the first look found nothing. The loop looks again
  // before it waits, since a hook may have posted something.
  CallHooks(WH_FOREGROUNDIDLE, 0, 0);
  while (!take()) {
    if (!mayCome()) return false;
    CurrentQueue()->Wait(filter);
  }
  return true;
}

}  // namespace

uint64_t TimersStarted() { return CurrentQueue()->TimersStarted(); }

// Take `timersBefore` from TimersStarted beforehand. With 4 taken, a timer numbered 5 keeps this
// waiting; once it is stopped and nothing is queued, the answer is kStranded. Possible posts from
// other threads do not prolong the wait.
Fetched GetMessageUnlessStranded(MSG* message, uint64_t timersBefore) {
  const auto& queue = CurrentQueue();
  if (!TakeNextMessage(message, {nullptr, 0, 0}, [&] { return queue->HasTimerStartedAfter(timersBefore); })) {
    *message = {};
    return Fetched::kStranded;
  }
  return message->message == WM_QUIT ? Fetched::kQuit : Fetched::kMessage;
}

}  // namespace Platform

BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last) {
  Platform::TakeNextMessage(message, {window, first, last}, [] { return true; });
  return message->message != WM_QUIT;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message->message != WM_TIMER || !message->lParam) {
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
  }
  // The address in the message is not trusted, and a timer that was killed meanwhile stays silent.
  const auto* timer = CurrentQueue()->FindTimer(message->hwnd, message->wParam);
  // The procedure may kill or set timers, which moves the list, so `timer` must not be read after
  // the call.
  if (timer && timer->procedure) timer->procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
  return 0;
}

DWORD GetQueueStatus(UINT kinds) {
  // The high word tells what is queued now.
  return (kinds & QS_KEY) && CurrentQueue()->HoldsKeys() ? QS_KEY << 16 : 0;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
  // A window's timer needs an id other than 0, because the id is returned and 0 means failure.
  if (window && (id == 0 || !IsWindow(window))) return 0;
  return CurrentQueue()->StartTimer({window, id, milliseconds, GetTickCount(), procedure});
}

BOOL KillTimer(HWND window, UINT_PTR id) { return CurrentQueue()->StopTimer(window, id); }
