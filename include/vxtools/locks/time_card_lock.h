// Locks on an employee's time card for one date.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/lock_handle.h"

class CName;

class VXTOOLS_API TimeCardLock : public LockBase {
 public:
  // An employee who is not valid, or the date 0, fails a check and is refused with LOCK_ERROR.
  static TimeCardLock* AcquireLock(LockReturnInfoType* info, const CName& name, int32_t date);

 private:
  TimeCardLock(int32_t employee, int32_t date) : m_employee(employee), m_date(date) {}
  ~TimeCardLock() override = default;

  void Undo() override;

  int32_t m_employee;
  int32_t m_date;
};

class VXTOOLS_API CTimeCardLock : public CLockBase {
 public:
  bool AcquireLock(LockReturnInfoType* info, const CName& employee, int32_t date) {
    return Hold(TimeCardLock::AcquireLock(info, employee, date));
  }
};
