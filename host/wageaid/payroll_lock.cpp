#include "vxtools/core/imports/hostshell.h"
#include "vxtools/locks/imports/wageaid.h"

namespace {

// Payroll's number among the features of the host's one module.
constexpr int32_t kPayrollFeature = 700;

}  // namespace

VXPLock::~VXPLock() = default;

bool VXPLock::LockFeature(LockReturnInfoType* info, int32_t area) {
  CFeatureLock lock;
  lock.AcquireLock(info, GetVXWinInstance(), kPayrollFeature, area);
  m_lock = lock;
  return m_lock.IsLocked();
}

void VXPLock::UnlockFeature() { m_lock.Unlock(); }
