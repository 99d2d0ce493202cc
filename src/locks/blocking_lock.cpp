/*
 * Retries a lock about once a second until it is granted, with no limit on the number of tries.
 */
#include "vxtools/locks/blocking_lock.h"

#include <optional>

#include "locks/suspended_assertions.h"
#include "vxbasekit/ops.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/panelkit.h"

namespace {

constexpr DWORD kMillisecondsBetweenTries = 1000;
constexpr int kRefusalsPerMessage = 3;

}  // namespace

BlockingLockIF::~BlockingLockIF() = default;

void BlockingLock(BlockingLockIF* pIF, bool suspendAssertions) {
  if (!VX_VERIFY_AS(pIF, "pIF != 0")) return;

  std::optional<WaitCursor> waitCursor;
  std::optional<SuspendedLockAssertions> suspension;
  if (suspendAssertions) suspension.emplace();

  LockReturnInfoType info;
  int refusals = 0;
  while (!pIF->TryLock(&info)) {
    // The wait cursor appears only after a first refusal, so a lock granted at once shows none.
    if (!waitCursor) waitCursor.emplace();
    // The user is told at refusals 3, 6, 9 and so on.
    if (++refusals == kRefusalsPerMessage) {
      pIF->TellUser(&info);
      refusals = 0;
    }
    Sleep(kMillisecondsBetweenTries);
  }
}
