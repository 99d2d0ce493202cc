// Stand-ins for what lies outside the process. Each is in force for as long as it lives.
#pragma once

#include <atomic>
#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"

namespace Support {

// Collects the event log.
class EventRecorder : public Util::EventSink {
 public:
  EventRecorder() : m_previous(Util::GetOps().SetSink(this)) {}
  ~EventRecorder() override { Util::GetOps().SetSink(m_previous); }

  std::vector<std::string> Texts() const;
  // How many events contain `part`.
  int Count(std::string_view part) const;
  bool Has(std::string_view part) const { return Count(part) > 0; }
  bool HasFailedCheck(std::string_view expression) const;

  std::vector<Util::Event> events;
  bool takesReports = false;

 private:
  bool OnEvent(const Util::Event& event) override;

  Util::EventSink* m_previous;
};

// Collects message boxes and beeps. Boxes get the queued answers, and then the safe one.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();

  std::vector<std::string> Texts() const;

  std::vector<Platform::MessageBoxRequest> boxes;
  std::vector<UINT> beeps;
  std::deque<int> answers;
  std::function<void()> whileShown;

 private:
  Platform::MessageBoxHandler m_previousBoxes;
  Platform::BeepHandler m_previousBeeps;
};

// A clock that moves only when it is told to, or slept on.
class FakeClock : public Platform::Clock {
 public:
  static constexpr int64_t kNoonOn15June2020 = 1'592'222'400;

  explicit FakeClock(int64_t utcSeconds = kNoonOn15June2020)
      : m_utc(utcSeconds * 1'000'000), m_previous(Platform::SetClock(this)) {}
  ~FakeClock() override { Platform::SetClock(m_previous); }

  void SetUtcSeconds(int64_t seconds) { m_utc = seconds * 1'000'000; }
  void Advance(int64_t milliseconds);

  int64_t UtcMicroseconds() override { return m_utc; }
  int64_t SteadyMicroseconds() override { return m_steady; }
  void Sleep(DWORD milliseconds) override;

  std::atomic<int64_t> sleptMilliseconds = 0;
  std::function<void()> afterSleep;

 private:
  std::atomic<int64_t> m_utc;
  std::atomic<int64_t> m_steady = 1'000'000'000;
  Platform::Clock* m_previous;
};

// Runs `action` and answers the code with which it would have ended the process, or kDidNotExit.
inline constexpr int kDidNotExit = -1;
int ExitCodeOf(const std::function<void()>& action);

// Lets the memory manager grant so many more requests, and refuse those that follow: all, or the next `most`.
// With kEveryAllocation operator new counts and refuses too, in one count with the manager, as a machine
// without memory would.
class FailingAllocations {
 public:
  enum Reach { kMemoryManager, kEveryAllocation };

  explicit FailingAllocations(int granted = 0, int most = INT_MAX, Reach reach = kMemoryManager);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // Counts one request, and answers whether it is refused. Any thread may ask.
  bool Refuses();

  std::atomic<int> refused = 0;

 private:
  std::atomic<int> m_granted;
  const int m_most;
  const Reach m_reach;
  Util::MemoryManager::FailurePolicy m_previous;
};

}  // namespace Support
