#include "vxtools/records/lock_wait.h"

#include <iterator>
#include <memory>
#include <string>

#include "records/server_mode_scope.h"
#include "vxbasekit/ops.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/file_io.h"
#include "vxtools/files/key_polling.h"
#include "vxtools/records/imports/auto_drawing.h"
#include "vxtools/records/imports/entrypanel.h"
#include "vxtools/records/second_thread_dlg.h"
#include "vxtools/telemetry/usage_tracking.h"
#include "vxtools/values/amount_keys.h"

namespace {

constexpr DWORD kCursorDelayMs = 2000;
constexpr int32_t kLongWaitEvent = 125;

// The first two delays run from the start of the wait, the third from the second message.
struct Stage {
  DWORD delayMs;
  int entry, corvaneEntry;
};
constexpr Stage kStages[] = {{12'000, WaitMessageTexts::kWaitingForFile, WaitMessageTexts::kBePatient},
                             {90'000, WaitMessageTexts::kStillBusy, WaitMessageTexts::kStillWorking},
                             {180'000, WaitMessageTexts::kBusyAskOthers, WaitMessageTexts::kBusyForMinutes}};

void OfferToQuit() {
  if (ConfirmAbortSorrelmarkDlg().DoModal() == kMessageYes) CleanNetAbort();
}

void QuitIfCompanyFileIsGone() {
  const std::string path = VXCompanyFile::GetCurrentEmulationMgr()->GetDataFilePath();
  if (GFileExists(path.c_str())) return;
  NetworkFailureAbortDlg(path.c_str()).DoModal();
  NetAbort();
}

class LockWait {
 public:
  void Begin() {
    if (m_depth++ == 0) {
      m_startTick = m_stageBaseTick = GetTickCount();
      m_stagesShown = 0;
      m_drawingDisabled = false;
    }
    m_lastLoggedCode = 0;
  }

  void GoOn(uint32_t code) {
    DisableDrawing();
    LogFailure(code);

    const DWORD now = GetTickCount();
    if (!m_cursor && now - m_startTick > kCursorDelayMs) {
      m_cursor = std::make_unique<WaitCursor>();
    } else if (m_stagesShown > 0 && UserHitEsc()) {
      OfferToQuit();
    } else if (m_stagesShown < std::size(kStages) && now - m_stageBaseTick > kStages[m_stagesShown].delayMs) {
      ShowNextMessage(now);
    } else if (m_stagesShown > 0) {
      QuitIfCompanyFileIsGone();
    }
  }

  void End() {
    m_lastLoggedCode = 0;
    if (m_depth == 0 || --m_depth > 0) return;
    if (m_stagesShown > 0) {
      DestroyProgressMessage(m_message);
      m_message = nullptr;
      m_stagesShown = 0;
      ReportLongWait();
    }
    m_cursor.reset();
  }

 private:
  // A window that painted itself now would read the company file in the middle of this call.
  void DisableDrawing() {
    if (m_drawingDisabled) return;
    new WindowAutoDrawingDisabler;  // Posted: the queue owns it.
    m_drawingDisabled = true;
  }

  void LogFailure(uint32_t code) {
    if (code == 0 || code == m_lastLoggedCode) return;
    const ServerModeScope noBoxes;
    VX_LOG_ERROR(Util::kLevelWarning, "CI Lock attempt failed: %d\n", static_cast<int32_t>(code));
    m_lastLoggedCode = code;
  }

  void ShowNextMessage(DWORD now) {
    (m_stagesShown == 0 ? m_firstMessageTick : m_stageBaseTick) = now;
    const Stage& stage = kStages[m_stagesShown++];
    const int entry = CActiveSKU::IsCurrentStratum(kCorvaneStratumName) ? stage.corvaneEntry : stage.entry;
    DestroyProgressMessage(m_message);
    m_message = ProgressMessage(GetVXWinInstance(), nullptr, kMessageIconNone, kMessageButtonsNone,
                                kWaitMessageList, WaitMessageTexts::kTitle, {entry});
  }

  void ReportLongWait() const {
    const auto seconds = static_cast<int32_t>((GetTickCount() - m_firstMessageTick) / 1000);
    UsageEventSink* tracking = GetTrackingInterface();
    if (tracking != nullptr && tracking->IsTrackingOn()) tracking->ReportEvent(kLongWaitEvent, seconds, 0);
  }

  int m_depth = 0;
  size_t m_stagesShown = 0;
  DWORD m_startTick = 0, m_stageBaseTick = 0, m_firstMessageTick = 0;
  uint32_t m_lastLoggedCode = 0;
  bool m_drawingDisabled = false;
  std::unique_ptr<WaitCursor> m_cursor;
  ProgressMessageTag* m_message = nullptr;
};

}  // namespace

void CIInitMod() {
  CBTreeKitManager::SetLegacyAmountKeyCallBack(BalComparePtrLegacy6Bytes, BalFlipPtrLegacy6Bytes);
  CBTreeKitManager::SetAmountKeyCallBack(BalComparePtr, BalFlipPtr);
  CBTreeKitManager::SetNoCaseKeyCallBack(DocCompare);
  CBTreeKitManager::SetNetworkLockingCallback(NetworkLockingHandler);
}

int NetworkLockingHandler(NetworkMsgTag message, uint32_t code, int) {
  static LockWait wait;
  switch (message) {
    case kLockWaitBegins: wait.Begin(); break;
    case kLockWaitGoesOn: wait.GoOn(code); break;
    case kLockWaitEnds: wait.End(); break;
  }
  return 0;
}
