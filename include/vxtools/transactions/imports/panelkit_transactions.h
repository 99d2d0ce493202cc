// What the transaction manager needs of Panelkit.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// The scroll bars' message handler. On WM_CANCELMODE a drag is given up, and with it its deferred read
// bracket.
VXTOOLS_IMPORT void ScrollBarHandleWindowsMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The messages before and after the company file is reopened because a save failed.
class VXTOOLS_IMPORT MU_DBTransactionRollbackMsg {
 public:
  enum MessageType { kAboutToReopen = 0, kReopened = 1 };

  explicit MU_DBTransactionRollbackMsg(MessageType type) : m_type(type) {}
  void Show() const;

 private:
  MessageType m_type;
};
