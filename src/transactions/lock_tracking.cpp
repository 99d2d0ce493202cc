// The extreme lock tracking of TransactionManager: a ring of the last lock events.
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "transactions/ini_switch.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/transactions/contention_simulator.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr char kSection[] = "Debugging";
constexpr uint32_t kSettingsIntervalMs = 5000;
constexpr uint32_t kNoMemoryIntervalMs = 60000;

constexpr uint32_t kEntryCount = 32;
constexpr size_t kEntrySize = 4096;
constexpr size_t kCostWidth = 14;
constexpr size_t kAddressWidth = 9;  // The stack starts at a multiple of it, so that addresses line up.
constexpr int kStackFrames = 180;

// One block that opens with a marker, so that it can be found in a memory dump.
struct Ring {
  // The 25 characters written here end in a NUL because the block is allocated zeroed.
  char marker[28];
  char entries[kEntryCount][kEntrySize];
};

struct Tracking {
  bool enabled = false;
  // Its bits are tested against the lock kind of an event, to choose which events also go to the
  // log.
  int verboseMask = 0;
  uint32_t checkedAt = 0;
  uint32_t checkInterval = 0;  // 0 until the first check.

  Ring* ring = nullptr;  // Kept until the process ends.
  uint32_t written = 0;
  uint32_t setUpAt = 0;
  uint32_t setUpThread = 0;
};

constinit Tracking tracking;

bool XLTIniFileLookup(const char* key) { return ReadIniSwitch(kSection, key, GetVXDebugIniFileName()); }

// Y stands for both kinds and a digit is taken as the mask itself; a missing key gives NUL and so
// 0.
int XLTIniFileLogLevelLookup() {
  constexpr int kBothKinds = 3;
  const char c = ReadIniCharacter(kSection, "XLTVerbose", GetVXDebugIniFileName());
  if (c == 'Y' || c == 'y') return kBothKinds;
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

void SetUpRing(uint32_t now) {
  tracking.ring = static_cast<Ring*>(Util::GetMemoryManager().AllocateZeroed(sizeof(Ring)));
  if (!tracking.ring) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "Could not allocate memory buffer for extreme lock tracking.  Sorry.");
    // Tracking is off until the next look at the ini file, now 60 seconds away rather than 5, when
    // the allocation may be tried again.
    tracking.enabled = false;
    tracking.checkedAt = now;
    tracking.checkInterval = kNoMemoryIntervalMs;
    return;
  }
  // Joined here, so that a search for the marker does not find the program's own copy first.
  fmt::format_to(tracking.ring->marker, "{}{}", "ExtremeLock", "TrackingBuffer");
  tracking.setUpAt = now;
  tracking.setUpThread = GetCurrentThreadId();
}

bool XLTEnabledAndSetupComplete() {
  const uint32_t now = GetTickCount();
  if (tracking.checkInterval == 0 || now - tracking.checkedAt > tracking.checkInterval) {
    tracking.enabled = XLTIniFileLookup("ExtremeLockTracking");
    tracking.verboseMask = tracking.enabled ? XLTIniFileLogLevelLookup() : 0;
    tracking.checkedAt = now;
    tracking.checkInterval = kSettingsIntervalMs;
  }
  // The ring outlives a switch to off, so turning tracking on again carries on with the same
  // events.
  if (tracking.enabled && !tracking.ring) SetUpRing(now);
  return tracking.enabled;
}

// Always three characters.
std::string CountField(int count) {
  // For example, -1 gives "Ng ", 7 gives " 7 " and 100 gives "## ".
  return count < 0 ? "Ng " : count > 99 ? "## " : fmt::format("{:2} ", count);
}

std::string TimeField(uint32_t ms) {
  // For example, 3,723,004 ms reads as 1h.02m.03.004s.
  return fmt::format("{:3}h.{:02}m.{:02}.{:03}s ", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                     ms % 1000);
}

int64_t Microseconds() { return Platform::CurrentClock().SteadyMicroseconds(); }

}  // namespace

void TransactionManager::ExtremeLockTracking(XLT_AcquireRelease event, XLT_LockType kind) {
  if (!XLTEnabledAndSetupComplete()) return;
  const int64_t started = Microseconds();

  std::string line = fmt::format("{:8} {:8}", s_transactionCount, tracking.written) +
                     TimeField(GetTickCount() - tracking.setUpAt);
  const size_t costField = line.size();
  // Blanks hold the place of the cost, which is known only after the stack has been captured.
  line.append(kCostWidth, ' ');
  if (GetCurrentThreadId() != tracking.setUpThread) line += "Thread Mismatch! ";
  line += event == kAcquiring ? "Aq " : "Re ";
  line += kind == kGlobalWriteLock ? "GWr " : "Sna ";
  line += "LckCou:" + CountField(s_numberOfGlobalWriteLocks);
  line += s_disableLockAssertions != 0 ? "assDIS " : "assENA ";
  line += s_abortedWriteTxns ? "ABRT " : "     ";
  line += CountField(s_openWriteTxns) + CountField(s_openReadTxns);
  line += s_isDeferralActive ? "dfACTv " : "dfNOT  ";
  line += CountField(s_openDeferredReadTxns) + "STK:";
  // A length of 100 leaves 1 over and gets 8 blanks, to 108; the outer % keeps a length already
  // divisible by 9 from getting 9 more.
  line.append((kAddressWidth - line.size() % kAddressWidth) % kAddressWidth, ' ');

  // Events are numbered from 0, so event 32 overwrites slot 0 and the ring holds the last 32.
  char* entry = tracking.ring->entries[tracking.written++ % kEntryCount];
  Util::CopyText(entry, kEntrySize, line);
  // Starts on the NUL that ends the line, so the two read as one text.
  ContentionSimulator::CaptureCallStack(entry + line.size(), kEntrySize - line.size(), kStackFrames);

  const int64_t cost = Microseconds() - started;
  // format_to_n writes no NUL, so the line stays whole, and using at most 13 of the 14 places
  // leaves a blank before the next field. 1,234,567 microseconds appear as 1.234.567.
  fmt::format_to_n(entry + costField, kCostWidth - 1, "{}.{:03}.{:03}", cost / 1'000'000, cost / 1000 % 1000,
                   cost % 1000);
  if (tracking.verboseMask & kind) VX_LOG("XLT: %s", entry);
}

void TransactionManager::ExtremeLockCrashNow(XLT_AcquireRelease event, XLT_LockType kind) {
  if (XLTEnabledAndSetupComplete()) {
    const uint32_t count = std::min(tracking.written, kEntryCount);
    // After 40 events, count is 32 and oldest is 8, so the dump runs through slots 8 to 31 and
    // then 0 to 7.
    const uint32_t oldest = tracking.written - count;
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "Bad lock state detected in global locking code.  Begin XLT log dump");
    for (uint32_t i = 0; i < count; ++i) {
      VX_LOG("XLTLog %3u of %3u:: %s", i, count, tracking.ring->entries[(oldest + i) % kEntryCount]);
    }
    VX_LOG_ERROR(Util::kLevelUnexpected, "End XLT log dump");
  }
  // Logged whether or not tracking is on; the ring just adds the history.
  VX_LOG_ERROR(
      Util::kLevelFailedCheck,
      "Unexpected error condition 051012QTZ in multi-user locking code %s the %s.  Please do click 'Send "
      "Error' to report this problem to Sorrelmark engineering.",
      event == kAcquiring ? "acquiring" : "releasing",
      kind == kGlobalWriteLock ? "GlobalWriteLock" : "Snapshot");
}
