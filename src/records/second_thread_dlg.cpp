#include "vxtools/records/second_thread_dlg.h"

#include <chrono>
#include <future>
#include <system_error>

#include "records/server_mode_scope.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/key_polling.h"

namespace {

constexpr std::chrono::milliseconds kKeyDropInterval(20);

}  // namespace

SecondThreadDlg::~SecondThreadDlg() = default;

MessageReturnTag SecondThreadDlg::DoModal() {
  if (IsServerMode()) return m_result;
  const ServerModeScope noOtherBoxes;

  std::future<MessageReturnTag> answer;
  try {
    answer = std::async(std::launch::async, [this] { return ShowDialog(); });
  } catch (const std::system_error&) {
    VX_VERIFY_AS(false, "hThread != 0");
    return m_result;
  }

  // An Esc that was meant for the box must not bring the question up again.
  while (answer.wait_for(kKeyDropInterval) == std::future_status::timeout) UserHitEsc();
  UserHitEsc();
  m_result = answer.get();

  if (const HWND frame = GetVXFrameWind()) RedrawWindow(frame, RDW_ERASENOW | RDW_ALLCHILDREN);
  return m_result;
}

ConfirmAbortSorrelmarkDlg::ConfirmAbortSorrelmarkDlg()
    : m_caption(GetVXWinString(kQuitQuestionList, QuitQuestionTexts::kCaption)),
      m_text(GetVXWinString(kQuitQuestionList, QuitQuestionTexts::kQuestion)) {}

MessageReturnTag ConfirmAbortSorrelmarkDlg::ShowDialog() {
  return MessageBoxA(nullptr, m_text.c_str(), m_caption.c_str(), MB_YESNO) == IDYES ? kMessageYes
                                                                                    : kMessageNo;
}

NetworkFailureAbortDlg::NetworkFailureAbortDlg(const char* companyFilePath)
    : m_caption(GetVXWinString(kWarningMessageList, WarningMessageTexts::kCaption)) {
  SubstituteMessageArgs(&m_text,
                        GetVXWinString(kWarningMessageList, WarningMessageTexts::kCompanyFileVanished),
                        companyFilePath);
}

MessageReturnTag NetworkFailureAbortDlg::ShowDialog() {
  MessageBoxA(nullptr, m_text.c_str(), m_caption.c_str(), MB_OK);
  return kMessageYes;
}
