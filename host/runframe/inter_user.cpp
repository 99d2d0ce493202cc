// Carries inter-user notifications to and from the other processes that have the company file open.
#include "vxhost/notices.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/transactions/ipc_notify.h"

namespace {

template <class Kind>
class Forwarder final : CNotify<Kind> {
  void OnNotify(const Kind* change) override {
    if (!change->InitiatedByMe() || !MultiUserMode()) return;
    Host::PostNotice({change->TypeName().c_str(), change->Value(), change->UserIDThatInitiatedTheChange()});
  }
};

Forwarder<CNotifyIPCEdlistChanged> listChanges;
Forwarder<CNotifyIPCGlobalLockChanged> lockChanges;
Forwarder<CNotifyIPCUserTableChanged> userChanges;

}  // namespace

size_t Host::DeliverNotices() {
  size_t delivered = 0;
  for (const Notice& notice : TakeNotices()) {
    delivered += CNotifyIPCReceivedFromRemoteMachine(notice.kind, notice.value, notice.userId);
  }
  return delivered;
}
