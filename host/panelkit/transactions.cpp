#include <algorithm>
#include <vector>

#include "vxbasekit/ops.h"
#include "vxhost/brackets.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/transactions/imports/panelkit_transactions.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

std::vector<Host::ScrollDrag*>& ActiveDrags() {
  static std::vector<Host::ScrollDrag*> drags;
  return drags;
}

}  // namespace

Host::ScrollDrag::ScrollDrag() {
  ActiveDrags().push_back(this);
  TransactionManager::DeferredBeginReadTransaction();
}

bool Host::ScrollDrag::IsActive() const { return std::ranges::count(ActiveDrags(), this) != 0; }

void Host::ScrollDrag::Cancel() {
  if (std::erase(ActiveDrags(), this) != 0) TransactionManager::DeferredEndReadTransaction();
}

void ScrollBarHandleWindowsMsg(HWND /*window*/, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  while (message == WM_CANCELMODE && !ActiveDrags().empty()) ActiveDrags().back()->Cancel();
}

void MU_DBTransactionRollbackMsg::Show() const {
  if (m_type == kAboutToReopen) {
    VXWarnMsgO(nullptr, VX_HERE, WarningMessageTexts::kAboutToReopen, /*alsoLog=*/true);
  } else {
    VXInfoMsgO(nullptr, VX_HERE, InfoMessageTexts::kReopened, /*alsoLog=*/true);
  }
}
