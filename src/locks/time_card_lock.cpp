#include "vxtools/locks/time_card_lock.h"

#include "locks/lock_registry.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/imports/names.h"

TimeCardLock* TimeCardLock::AcquireLock(LockReturnInfoType* info, const CName& name, int32_t date) {
  if (!BeginAttempt(*info)) return nullptr;
  if (!VX_VERIFY_AS(name.IsValid(), "name.IsValid ()") || !VX_VERIFY(0 != date)) return nullptr;

  const int32_t employee = name.GetRecNum();
  return lockRegistries.timeCards.Acquire(
      *info, {employee, date}, [&] { return new TimeCardLock(employee, date); },
      [&](TimeCardLock&) { return TakeSemaphore(*info, TimeCardSemaphore(employee), date); });
}

void TimeCardLock::Undo() {
  lockRegistries.timeCards.Remove({m_employee, m_date}, this);
  DropSemaphore(TimeCardSemaphore(m_employee), m_date);
}
