#include <string>

#include "vxbasekit/ops.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/app/imports/panelkit_list_messages.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

using namespace ElementMessageTexts;

}  // namespace

DelayedEdListMsg::DelayedEdListMsg(uint16_t textEntry, FormWinTag* form, EdListTag* list,
                                   Util::TString holder)
    : m_formWindow(form ? FormWinGetWindow(form) : nullptr),
      m_textEntry(textEntry),
      m_list(list),
      m_holder(std::move(holder)) {}

void DelayedEdListMsg::ProcessMsg() {
  Util::TString element;
  if (m_list) element = GetRFmtStr(GetVXWinInstance(), kElementNameList, static_cast<int16_t>(m_list->type));
  if (element.IsEmpty()) element = GetVXWinString(kElementMessageList, kAnyElement);

  const Util::TString text = ParamString(GetVXWinString(kElementMessageList, m_textEntry).c_str(),
                                         {element.c_str(), m_holder.c_str()});
  VXWarnMsgO(IsWindow(m_formWindow) ? m_formWindow : nullptr, VX_HERE, text.c_str(), /*alsoLog=*/false);
}

DelayedEdListItemChangedMsg::DelayedEdListItemChangedMsg(FormWinTag* form, EdListTag* list)
    : DelayedEdListMsg(kChanged, form, list) {}

DelayedEdListInUseMsg::DelayedEdListInUseMsg(const Util::TString& holder, EdListTag* list, FormWinTag* form)
    : DelayedEdListMsg(kInUse, form, list, holder) {}

DelayedEdListDeleteNCloseMsg::DelayedEdListDeleteNCloseMsg(FormWinTag* form, EdListTag* list)
    : DelayedEdListMsg(kDeleted, form, list) {}

void DelayedEdListDeleteNCloseMsg::ProcessMsg() {
  DelayedEdListMsg::ProcessMsg();
  SendMessageA(m_formWindow, WM_CLOSE, 0, 0);
}

DelayedEdListErrorMsg::DelayedEdListErrorMsg(EdListTag* list) : DelayedEdListMsg(kError, nullptr, list) {}
