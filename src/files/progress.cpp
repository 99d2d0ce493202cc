/*
 * Keeps one progress operation for the whole process and shows it through the newest
 * CWorkingClient or, without one, in a message. DoWorking opens it and EndWorking closes it;
 * further pairs in between only change the nesting level. Percent and its variants end in
 * PercentValue, which has the operation compare whole percents, redraw when due and look for
 * Escape. In server mode the operation is left out, and while the upgrade wizard runs the calls
 * move its bar instead.
 */
#include "vxtools/files/progress.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "files/remaining_time.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/capset.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/files/imports/capset_progress.h"
#include "vxtools/files/imports/panelkit_working.h"
#include "vxtools/files/key_polling.h"

namespace {

constexpr DWORD kMessageDelayMs = 3000;
constexpr DWORD kRedrawIntervalMs = 300;
constexpr DWORD kFinishDurationMs = 2000;

// These two outlive an operation.
uint32_t current = 0;
// DoWorking does not clear this. Until SetUserAborted(false) is called, reports outside the wizard
// go on answering false.
bool userAborted = false;

Util::TString& WorkingClientTitle() {
  static Util::TString title;
  return title;
}

// Oldest first.
std::vector<CWorkingClient*>& Clients() {
  // Created on first use, so a client built during static initialization finds the list ready.
  static std::vector<CWorkingClient*> clients;
  return clients;
}

CWorkingClient* NewestClient() { return Clients().empty() ? nullptr : Clients().back(); }

// Kept until the message goes up, possibly seconds after DoWorking has returned, so a text pointer
// has to stay valid that long.
struct MessageRequest {
  HINSTANCE module;
  int16_t messageId;
  intptr_t text;
  intptr_t extra;
  int32_t style;
};

// The outermost open operation.
class Operation {
 public:
  // A maximum of at least 1 keeps PercentOf from dividing by zero, and the upper bound leaves out
  // kWorkingKeepsCount, which is a signal and not a count. A request without a text borrows the
  // buffer of m_title, so the object must stay where it was built.
  Operation(uint32_t maximum, const MessageRequest& request)
      : m_maximum(std::clamp(maximum, 1u, kWorkingKeepsCount - 1)), m_request(request) {
    if (request.messageId == 0 && request.text == 0) {
      m_title = WorkingClientTitle();
      m_request.text = reinterpret_cast<intptr_t>(m_title.c_str());
    }
  }

  void Begin() const {
    if (CWorkingClient* client = NewestClient()) client->Begin(m_maximum, IsAbortable());
  }

  void End() const {
    if (CWorkingClient* client = NewestClient()) client->End();
    // Both, when a client arrived after the message went up.
    if (m_messageUp) DestroyWorkingMessage();
  }

  void Nest() { ++m_nesting; }

  // False when it is the outermost level that is to close.
  bool Unnest() {
    if (m_nesting == 0) return false;
    --m_nesting;
    return true;
  }

  void Report(uint32_t value) {
    if (m_messageUp) UpdateWorkingMessage();
    // A nested DoWorking drops its maximum, so counts reported at that level have nothing to be
    // measured against and are ignored.
    if (m_nesting == 0) {
      CWorkingClient* client = NewestClient();
      const bool changed = client ? ReportToClient(*client, value) : ReportToMessage(value);
      // Looking for Escape only after a percent change or once the redraw interval has passed
      // spares tight loops a call for each step.
      if (IsAbortable() && (changed || IsRedrawDue()) && UserHitEsc()) userAborted = true;
    }
    if (m_animationWindow) PumpAnimation(m_animationWindow);
  }

  void RedrawMessage() const {
    if (m_messageUp) UpdateWorkingMessage(PercentOf(current));
  }

 private:
  bool IsAbortable() const { return m_request.style & kWorkingAbortable; }
  // Unsigned subtraction stays right when the tick count wraps to 0.
  bool IsRedrawDue() const { return GetTickCount() - m_lastRedraw > kRedrawIntervalMs; }

  uint32_t PercentOf(uint32_t value) const {
    // The double avoids an overflow, as 50,000,000 * 100 does not fit in 32 bits. The cap keeps
    // the conversion back in range.
    return static_cast<uint32_t>(std::min<double>(value * 100.0 / m_maximum, UINT32_MAX));
  }

  // Answers whether the whole percent has changed.
  bool AdvanceTo(uint32_t value) const {
    // With a maximum of 200, going from 4 to 5 stays at 2 percent and answers false; going from 5
    // to 6 reaches 3 and answers true.
    return PercentOf(std::exchange(current, value)) != PercentOf(value);
  }

  bool TakeRedrawTurn() {
    if (!IsRedrawDue()) return false;
    m_lastRedraw = GetTickCount();
    return true;
  }

  bool ReportToClient(CWorkingClient& client, uint32_t value) {
    const bool changed = AdvanceTo(value);
    // A change too soon after the last redraw is counted but not shown. The client is asked about
    // an abort only when it is updated.
    if (changed && TakeRedrawTurn()) {
      client.Update(value, m_maximum, IsAbortable());
      if (IsAbortable() && client.Aborted()) userAborted = true;
    }
    return changed;
  }

  bool ReportToMessage(uint32_t value) {
    if (!m_messageUp) {
      // Until the delay is over only the count moves on, so a short operation ends without a
      // message flashing up.
      if (!(m_request.style & kWorkingShowsAtOnce) && GetTickCount() - m_start <= kMessageDelayMs) {
        current = value;
        return false;
      }
      if (!ShowMessage()) return false;
    }
    if (m_remainingTime) ShowRemainingTime();

    const bool changed = AdvanceTo(value);
    if (changed && TakeRedrawTurn()) RedrawMessage();
    return changed;
  }

  bool ShowMessage() {
    const auto& [module, messageId, text, extra, style] = m_request;
    m_messageUp = CreateWorkingMessage(module, messageId, text, extra, style, false);
    if (!m_messageUp) return false;

    m_animationWindow = GetWorkingMessageAnimationWindow();
    if (GetWorkingMessageStyle() & kWorkingShowsRemainingTime) m_remainingTime.emplace();
    return true;
  }

  void ShowRemainingTime() {
    const std::string text = m_remainingTime->Estimate(GetTickCount() - m_start, current, m_maximum);
    if (!text.empty()) UpdateWorkingBarText(text.c_str());
  }

  static void PumpAnimation(HWND window) {
    for (MSG message; PeekMessageA(&message, window, 0, 0, PM_REMOVE);) {
      // The application's own loop has to see WM_QUIT, so it is posted again. Returning at once
      // keeps this loop from taking it a second time.
      if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  const uint32_t m_maximum;
  MessageRequest m_request;
  Util::TString m_title;  // Keeps the request's text alive if the working-client title changes meanwhile.
  const DWORD m_start = GetTickCount();
  DWORD m_lastRedraw = 0;
  int m_nesting = 0;
  bool m_messageUp = false;
  HWND m_animationWindow = nullptr;
  std::optional<RemainingTime> m_remainingTime;
  WaitCursor m_waitCursor;
};

// Shared, because a client may close the operation from inside a report.
std::shared_ptr<Operation> openOperation;

void MoveWizardBar(double percent) {
  if (percent > 0.0) CUpgradeWizardProgress::setProgressValue(percent);
}

}  // namespace

void DoWorking(HINSTANCE module, uint32_t maximum, int16_t messageId, intptr_t text, int32_t style,
               intptr_t extra) {
  if (IsServerMode()) return;
  const bool inWizard = IsUpgradeWizardRunning();
  if (!inWizard && openOperation) return openOperation->Nest();

  // With kWorkingKeepsCount the new operation goes on from the count of the last one.
  if (maximum != kWorkingKeepsCount) current = 0;
  if (inWizard) {
    if (auto* allocator = CUpgradeProgAllocator::getInstance()) allocator->BeginChildStepProgress(maximum);
    return;
  }
  // Set before Begin runs, so a client that reports from there finds the operation open.
  openOperation = std::make_shared<Operation>(maximum, MessageRequest{module, messageId, text, extra, style});
  openOperation->Begin();
  // Reporting the unchanged count brings the message up now, as this style skips the delay.
  if (style & kWorkingShowsAtOnce) PercentValue(current, false);
}

void EndWorking() {
  if (IsServerMode()) return;
  if (IsUpgradeWizardRunning()) return MoveWizardBar(CUpgradeProgAllocator::EndChildStepProgress());

  const auto operation = openOperation;
  // Two calls of DoWorking need two of EndWorking: the first takes the nesting from 1 to 0, the
  // second closes the operation. With nothing open the call has no effect.
  if (!operation || operation->Unnest()) return;
  operation->End();
  openOperation.reset();
  if (!NewestClient()) UserHitEsc();
}

bool WorkingMessageIsUp() { return openOperation != nullptr; }

bool Percent(uint32_t steps, bool noFilter) { return PercentValue(current + steps, noFilter); }

bool PercentValue(uint32_t value, bool noFilter) {
  if (IsServerMode()) return !userAborted;
  if (IsUpgradeWizardRunning()) {
    MoveWizardBar(CUpgradeProgAllocator::GetChildStepProgress(value));
    return true;
  }

  if (!noFilter) CheckForAltTab();
  if (const auto operation = openOperation) operation->Report(value);
  return !userAborted;
}

void PercentText(uint32_t steps, const char* text) {
  const auto operation = openOperation;
  if (IsServerMode() || !operation) return;

  UpdateWorkingBarText(text);
  Percent(steps, false);
  // Zero steps cannot change the percent, so Percent alone would not redraw.
  if (steps == 0) operation->RedrawMessage();
}

void PercentFinish(uint32_t rest, int steps) {
  // A rest of 20 in 4 steps is reported as 5 four times, with 500 ms after each. With 0 steps the
  // loop is skipped, and so are the divisions.
  for (int step = 0; step < steps; ++step) {
    Percent(rest / steps, false);
    Sleep(kFinishDurationMs / steps);
  }
}

bool PercentCallbackProc(int32_t done, int32_t total) {
  // A negative total means that the total is unknown: done is then the number of steps to add, or
  // 1 when it is negative too.
  if (total < 0) return Percent(done < 0 ? 1 : done, false);
  if (total == 0 || done < 0) return true;
  return Percent(static_cast<uint32_t>(done / total) * 100, false);
}

bool UserAborted() { return userAborted; }

void SetUserAborted(bool aborted) { userAborted = aborted; }

void SetWorkingClientTitleString(const Util::TString& title) { WorkingClientTitle() = title; }

// The newest client takes over even in the middle of an operation, and then gets Update and End
// without Begin. When it goes, the one before it takes over again.
CWorkingClient::CWorkingClient() { Clients().push_back(this); }

CWorkingClient::~CWorkingClient() { std::erase(Clients(), this); }
