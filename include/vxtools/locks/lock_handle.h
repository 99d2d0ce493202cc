// Handles, which give their lock back when they end, and lists of handles.
#pragma once

#include <utility>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/locks/lock_base.h"

// Owns one reference on a lock of any kind, or is empty. A copy takes a reference of its own.
//
// The classes that derive from it add an AcquireLock for their kind, which answers whether it got the lock.
// It is meant for an empty handle: a lock that the handle held before is forgotten, not released.
class VXTOOLS_API CLockBase {
 public:
  // Fails a check before SetInAppCode.
  CLockBase();
  CLockBase(const CLockBase& other) : m_pLock(ShareLock(other.m_pLock).release()) {}
  CLockBase(CLockBase&& other) noexcept : m_pLock(std::exchange(other.m_pLock, nullptr)) {}
  CLockBase& operator=(const CLockBase& other);

  // Once the application's code has stopped running, the company file may be gone. A lock that is still held
  // then is left alone, and the user is told unless [debugging] DisableLockBaseErrorDialog of the debug ini
  // file is set.
  ~CLockBase();

  // Gives the reference back, if there is one, and leaves the handle empty.
  void Unlock();

  bool IsLocked() const { return m_pLock != nullptr; }
  bool IsNotLocked() const { return !IsLocked(); }
  bool operator!() const { return !IsLocked(); }
  operator int() const { return IsLocked(); }

 protected:
  // Takes over what an AcquireLock has answered.
  bool Hold(LockBase* lock) {
    m_pLock = lock;
    return IsLocked();
  }

  LockBase* m_pLock = nullptr;
};

// Keeps locks until ReleaseLocks or its own end.
class VXTOOLS_API CLockList {
 public:
  CLockList() = default;
  CLockList(const CLockList&) = delete;
  CLockList& operator=(const CLockList&) = delete;
  ~CLockList() { ReleaseLocks(); }

  // Appends a copy of the handle. An empty one fails a check and is left out.
  void AddLock(const CLockBase& lock);

  int GetItemCount() const { return static_cast<int>(m_handles.size()); }

  // `position` must be below the count.
  const CLockBase& operator[](int position) const { return m_handles[position]; }
  // A copy. A position that the list does not have fails a check and gives an empty handle.
  CLockBase GetElement(int position) const;

  // Ends the handles, oldest first. The list is then empty and can be used again.
  void ReleaseLocks();

 private:
  std::vector<CLockBase> m_handles;
};
