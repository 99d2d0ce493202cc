// LockBase: what every kind of lock has in common.
//
// A lock says that something is being edited. Other processes see it as a semaphore of the database manager,
// which is set in multi-user mode only. Inside the process it is a counted object, as a rule remembered
// together with the internal user that took it (see internal_user.h).
//
// Each kind is made by its static AcquireLock, which answers one of two ways:
//
//   a lock   `info` says RECORD_LOCKED, and the caller has one reference to give back with ReleaseLock. The
//            internal user that holds a lock already gets the same object again.
//   null     `info` says why, and nothing is left behind. IN_USE comes with the holder: another user's id in
//            `lockValue`, or kNoOtherUser there and another internal user in `lockHolder`.
//
// While an internal user runs a single-user-only feature, all the others are refused as IN_USE. No attempt
// waits unless its kind says so. Everything is for the user-interface thread.
//
// A lock belongs to the opening of the company file in which it was taken. Closing the file gives up every
// semaphore, so from then on the lock is void: nobody gets it back from a registry, its release sets and
// clears nothing, and whoever wants the record again takes a new lock, which reads the record again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "vxbasekit/block_object.h"
#include "vxtools/export.h"
#include "vxtools/transactions/lock_result.h"

class VXTOOLS_API LockBase : public Util::BlockObject {
 public:
  LockBase(const LockBase&) = delete;
  LockBase& operator=(const LockBase&) = delete;

  // Takes one more reference, and answers how many there are.
  virtual int32_t AddRef() { return IncLockCount(); }

  // Gives one back, and answers how many are left. The last one undoes the lock and destroys the object.
  virtual int32_t ReleaseLock();

  // The bare count. In multi-user mode the application hears of each change. Going below 0 fails a check.
  int32_t IncLockCount();
  int32_t DecLockCount();
  int32_t ReferenceCount() const { return m_lockCount; }

  // Whether the company file has been closed since the lock was taken. A void lock keeps nobody out.
  bool IsVoid() const;

 protected:
  LockBase();
  virtual ~LockBase() = default;

  // For a lock that held nothing outside the process until now: from here on it belongs to the file open now.
  void JoinCurrentOpening();

  // Gives up all that the lock holds. Called once, by the last release of a lock that was granted.
  virtual void Undo() = 0;

  // Undoes the lock and destroys it, whatever its count.
  void End();

 private:
  friend class LockProtocol;

  int32_t m_lockCount = 0;
  uint32_t m_opening;
};

struct LockReleaser {
  void operator()(LockBase* lock) const { lock->ReleaseLock(); }
};

// Owns one reference.
template <class Lock>
using LockPtr = std::unique_ptr<Lock, LockReleaser>;

// One more reference on `lock`, which may be null.
template <class Lock>
LockPtr<Lock> ShareLock(Lock* lock) {
  if (lock) lock->AddRef();
  return LockPtr<Lock>(lock);
}
