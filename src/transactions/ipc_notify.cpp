/*
 * Turns notifications that arrive by type name from other machines into local ones, and stamps
 * those raised here with the current user. A received name is tried against the known kinds in
 * turn until one matches; an unknown name fails the check.
 */
#include "vxtools/transactions/ipc_notify.h"

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

template <class Kind>
bool DeliverIfNamed(std::string_view typeName, int value, uint16_t userID) {
  if (Util::CompareStrings(typeName, Kind::kTypeName, Util::kIgnoreCase) != 0) return false;
  Kind notification(static_cast<typename Kind::ValueType>(value));
  notification.SetOriginatingUserID(userID);
  CNotify<Kind>::NotifyAll(&notification);
  return true;
}

}  // namespace

CNotifyIPCBase::~CNotifyIPCBase() = default;

void CNotifyIPCBase::NotifyAll() {
  // With no system open there is no user to name, so the id is 0.
  m_originatingUserID = SystemIsOpen() ? static_cast<uint16_t>(GetCurrentUserID()) : 0;
  m_initiatedByMe = true;
  VX_VERIFY(TransactionManager::IsWriteTransactionOpen());
}

bool CNotifyIPCReceivedFromRemoteMachine(const Util::TString& typeName, int value, uint16_t userID) {
  return DeliverIfNamed<CNotifyIPCEdlistChanged>(typeName, value, userID) ||
         DeliverIfNamed<CNotifyIPCUserTableChanged>(typeName, value, userID) ||
         DeliverIfNamed<CNotifyIPCGlobalLockChanged>(typeName, value, userID) || VX_VERIFY(false);
}
