// Lets the database manager have a read bracket opened and closed for it.
#pragma once

#include "vxbasekit/status.h"
#include "vxtools/export.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"

// Holds at most one bracket, and ends it at the latest when it is destroyed. A status's code is the bracket's
// result.
class VXTOOLS_API VXLockCallBack final : public CDBLockCallback {
 public:
  VXLockCallBack() = default;
  VXLockCallBack(const VXLockCallBack&) = delete;
  VXLockCallBack& operator=(const VXLockCallBack&) = delete;
  ~VXLockCallBack();

  Util::Status AcquireReadLock(int value) override;
  Util::Status ReleaseReadLock() override;

 private:
  bool m_holdsRead = false;
};
