/*
 * Handles that own one reference on a lock and give it back when they end, and a list of such
 * handles. Releasing depends on still being in application code: a handle that ends later reports
 * the error and leaves its reference alone.
 */
#include "vxtools/locks/lock_handle.h"

#include "core/ini_switch.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/module_state.h"

namespace {

bool IsCleanUpBoxDisabled() {
  static const bool disabled =
      ReadIniSwitch("debugging", "DisableLockBaseErrorDialog", false, GetVXDebugIniFileName());
  return disabled;
}

void ShowCleanUpBox() {
  MessageBoxA(nullptr,
              "Please make a note of the activities you were doing prior to this error message and report "
              "this error to Sorrelmark tech support.",
              "LockBase Clean-up Error", MB_OK);
}

bool VerifyInAppCode() { return VX_VERIFY_AS(InAppCode(), "InAppCode ()"); }

}  // namespace

CLockBase::CLockBase() { VerifyInAppCode(); }

CLockBase& CLockBase::operator=(const CLockBase& other) {
  // The new reference comes first, for both may be the last on the same lock.
  LockPtr<LockBase> copied = ShareLock(other.m_pLock);
  // Assigning a handle to itself works too: one reference becomes two, then one again.
  Unlock();
  m_pLock = copied.release();
  return *this;
}

CLockBase::~CLockBase() {
  // The first handle to end reads the switch, while the ini files can still be found.
  const bool silent = IsCleanUpBoxDisabled();
  if (IsNotLocked()) return;
  if (!InAppCode() && !silent) ShowCleanUpBox();
  if (VerifyInAppCode()) Unlock();
}

void CLockBase::Unlock() {
  // The handle is emptied before the release, so a second Unlock does nothing.
  if (LockBase* lock = std::exchange(m_pLock, nullptr)) lock->ReleaseLock();
}

void CLockList::AddLock(const CLockBase& lock) {
  if (VX_VERIFY_AS(lock.IsLocked(), "lock.IsLocked ()")) m_handles.push_back(lock);
}

CLockBase CLockList::GetElement(int position) const {
  // A position out of range answers an empty handle, so callers can test the result with IsLocked.
  if (!VX_VERIFY_AS(position >= 0 && position < GetItemCount(), "pLock")) return {};
  return m_handles[position];
}

void CLockList::ReleaseLocks() {
  // The member list is emptied first, so handles added during the releases are not caught up in
  // this loop. Each turn ends one handle, in the order in which they were added.
  for (CLockBase& handle : std::exchange(m_handles, {})) {
    const CLockBase ending(std::move(handle));
  }
}
