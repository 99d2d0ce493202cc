/*
 * Decides when a lock attempt is to be refused on purpose, so that the handling of a busy lock
 * gets exercised. The ini settings behind this are reached through CurrentSettings, which loads
 * them before their first use and refreshes them when the data ini changes.
 * ShouldSimulateContention refuses each distinct combination of call stack, value and key text
 * once, and refuses nothing while a choke point is both held and suppressed.
 */
#include "vxtools/transactions/contention_simulator.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "transactions/contention_settings.h"
#include "transactions/ini_switch.h"
#include "vxbasekit/files.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"

namespace {

constexpr uint32_t kRefreshIntervalMs = 1000;
constexpr int32_t kDefaultRetryCount = 120;
constexpr int32_t kDefaultDelayMs = 250;
// Bounds the memory for remembered paths; once it is reached, no further contention is simulated.
constexpr size_t kMaximumPaths = 3000;
constexpr size_t kSignatureSize = 500;
// An upper bound, as the buffer may fill first: with entries of 9 characters, 500 bytes hold 55
// frames, which make 495.
constexpr int kSignatureFrames = 60;

struct Settings {
  bool highLevelLockTest;
  bool globalLockTest;
  int32_t retryCount;
  int32_t delayMs;
  int32_t retryCycle;
};

constinit std::optional<Settings> settings;

Settings ReadSettings() {
  using namespace ContentionSettings;
  const char* dataIni = GetVXDataIniFileName();
  const char* debugIni = GetVXDebugIniFileName();
  return {
      .highLevelLockTest = ReadIniSwitch(kSection, kHighLevelLockTest, dataIni),
      .globalLockTest = ReadIniSwitch(kSection, kGlobalLockTest, dataIni),
      .retryCount =
          _UtilGetPrivateProfileInt("debugging", "INTERNAL_LOCK_RETRY_COUNT", kDefaultRetryCount, debugIni),
      .delayMs = _UtilGetPrivateProfileInt("debugging", "INTERNAL_LOCK_DELAY_MS", kDefaultDelayMs, debugIni),
      .retryCycle = ReadRetryCycle(),
  };
}

const Settings& CurrentSettings() {
  ContentionSimulator::RefreshSettings();
  return *settings;
}

// The marks are sets, not counts: holding a type twice and releasing it once leaves it released.
struct ChokePoints {
  bool AnyHeldIsSuppressed() const {
    return std::ranges::any_of(held, [this](auto type) { return suppressed.contains(type); });
  }

  std::unordered_set<std::string> contendedPaths;
  std::set<ContentionSimulator::ChokePointType> held;
  std::set<ContentionSimulator::ChokePointType> suppressed;
};

ChokePoints& TheChokePoints() {
  static auto& points = *new ChokePoints;  // Static lock handles release their marks at unload.
  return points;
}

}  // namespace

void ContentionSimulator::RefreshSettings() {
  static uint32_t checkedAt = 0;
  static time_t readStamp = 0;

  const uint32_t now = GetTickCount();
  // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFF00 to 0x100 makes 512
  // ms.
  if (settings && now - checkedAt < kRefreshIntervalMs) return;
  checkedAt = now;

  struct stat status;
  // A missing file has the stamp 0, so the settings are read once without it and again when it
  // appears.
  const time_t stamp = Util::_VX_stat(GetVXDataIniFileName(), &status) == 0 ? status.st_mtime : 0;
  // Just the data ini is watched; the values from the debug ini are reread along with it.
  if (settings && stamp == readStamp) return;
  readStamp = stamp;
  settings = ReadSettings();
}

bool ContentionSimulator::HighLevelLockTestEnabled() {
  return MultiUserMode() && CurrentSettings().highLevelLockTest;
}

bool ContentionSimulator::GlobalLockTestEnabled() {
  return MultiUserMode() && CurrentSettings().globalLockTest;
}

uint32_t ContentionSimulator::GlobalLockRetryCycle() {
  // The global lock code divides by this, so it is at least 1. With 5, its counter refuses
  // attempts 1 to 4 and lets the fifth through; with 1 it refuses none.
  return MultiUserMode() ? static_cast<uint32_t>(std::max(CurrentSettings().retryCycle, 1)) : 1;
}

int32_t ContentionSimulator::InternalLockRetryCount() {
  const Settings& current = CurrentSettings();
  return current.globalLockTest ? 1 : current.retryCount;
}

int32_t ContentionSimulator::InternalLockDelayMs() {
  const Settings& current = CurrentSettings();
  // Sleep would read a negative delay as weeks.
  return current.globalLockTest ? 1 : std::max(current.delayMs, 0);
}

// Answers true the first time a path is seen and false from then on, so a caller that retries from
// the same place gets through.
bool ContentionSimulator::ShouldSimulateContention(const char* keyText, int32_t value, int32_t /*userId*/) {
  ChokePoints& points = TheChokePoints();
  if (points.contendedPaths.size() >= kMaximumPaths || points.AnyHeldIsSuppressed()) return false;
  char signature[kSignatureSize];
  CaptureCallStack(signature, sizeof signature, kSignatureFrames);
  return points.contendedPaths
      .insert(fmt::format("{:08x}{}{}", static_cast<uint32_t>(value), signature, keyText))
      .second;
}

void ContentionSimulator::Hold(ChokePointType type) { TheChokePoints().held.insert(type); }

void ContentionSimulator::Release(ChokePointType type) { TheChokePoints().held.erase(type); }

void ContentionSimulator::Suppress(ChokePointType type) { TheChokePoints().suppressed.insert(type); }

void ContentionSimulator::UnSuppress(ChokePointType type) { TheChokePoints().suppressed.erase(type); }

void ContentionSimulator::HoldAndSuppress(ChokePointType type) {
  Hold(type);
  Suppress(type);
}

void ContentionSimulator::ReleaseAndUnSuppress(ChokePointType type) {
  UnSuppress(type);
  Release(type);
}

bool ContentionSimulator::InitSymbolsForStackTrace() {
  // The first call loads the unwinder.
  static const bool ready = [] {
    void* frame;
    return backtrace(&frame, 1) == 1;
  }();
  return ready;
}

bool ContentionSimulator::CaptureCallStack(char* buffer, size_t size, int maximumFrames) {
  // Stays in the buffer if no frame is found, so the caller has text in either case.
  Util::CopyText(buffer, size, "NO_RETURN_ADDRESS_FOUND");
  if (!InitSymbolsForStackTrace()) return false;

  std::vector<void*> frames(std::max(maximumFrames, 0));
  frames.resize(backtrace(frames.data(), static_cast<int>(frames.size())));
  std::string signature;
  for (const void* frame : frames) {
    const std::string entry = fmt::format("{:8x},", reinterpret_cast<uintptr_t>(frame));
    // Adds whole entries only, and the >= leaves room for the closing NUL.
    if (signature.size() + entry.size() >= size) break;
    signature += entry;
  }
  if (!signature.empty()) Util::CopyText(buffer, size, signature);
  return true;
}
