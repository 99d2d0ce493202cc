/*
 * Maps the steps of nested operations onto one bar. Only the outermost operation gets a stretch of
 * it; inner ones just change the depth and yield 0, which setProgressValue turns into no movement.
 * Begin and End calls must pair up.
 */
#include <algorithm>

#include "vxhost/progress.h"
#include "vxtools/core/imports/capset.h"
#include "vxtools/files/imports/capset_progress.h"

namespace {

constexpr double kShareOfWhatIsLeft = 0.2;

// The stretch of the bar that the outermost operation moves through.
struct Share {
  double from = 0;
  double length = 0;
  uint32_t maximum = 1;
  int depth = 0;
};

double barPercent = 0;
Share share;

}  // namespace

double Host::UpgradeWizardPercent() { return barPercent; }

CUpgradeProgAllocator* CUpgradeProgAllocator::getInstance() {
  static CUpgradeProgAllocator allocator;
  return IsUpgradeWizardRunning() ? &allocator : nullptr;
}

void CUpgradeProgAllocator::BeginChildStepProgress(uint32_t maximum) {
  // At 50 percent the stretch is 20% of the other 50, so it runs from 50 to 60, and half the steps
  // give 55.
  if (share.depth++ == 0)
    share = {barPercent, (100 - barPercent) * kShareOfWhatIsLeft, std::max(maximum, 1u), 1};
}

double CUpgradeProgAllocator::GetChildStepProgress(uint32_t value) {
  return share.depth == 1 ? share.from + share.length * std::min(value, share.maximum) / share.maximum : 0;
}

double CUpgradeProgAllocator::EndChildStepProgress() {
  if (share.depth == 0) return 0;
  return --share.depth == 0 ? share.from + share.length : 0;
}

// The bar never moves back.
void CUpgradeWizardProgress::setProgressValue(double percent) {
  barPercent = std::clamp(percent, barPercent, 100.0);
}
