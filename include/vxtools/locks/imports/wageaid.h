// Wageaid, the payroll library: its feature lock.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/locks/feature_lock.h"

// Only one user at a time may work in an area of payroll.
class VXTOOLS_IMPORT VXPLock {
 public:
  static constexpr int32_t kPayrollTransactions = 1;

  VXPLock() = default;
  VXPLock(const VXPLock&) = delete;
  VXPLock& operator=(const VXPLock&) = delete;
  virtual ~VXPLock();

  // Fills `info` as any attempt does, and answers whether the area is now held. An area held before is given
  // up.
  bool LockFeature(LockReturnInfoType* info, int32_t area);
  // Does nothing when no area is held.
  void UnlockFeature();

 private:
  CFeatureLock m_lock;
};

struct PayrollUnlocker {
  void operator()(VXPLock* lock) const {
    lock->UnlockFeature();
    delete lock;
  }
};

using PayrollLockPtr = std::unique_ptr<VXPLock, PayrollUnlocker>;
