#include "vxtools/core/errors.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/errors.h"
#include "vxplatform/process.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr int16_t kCodeWithOwnTitle = 402;
constexpr std::array<int16_t, 4> kCodesWithOwnText = {10, 43, 44, 88};

constexpr size_t kMaxCaptionLength = 83;
constexpr size_t kMaxTitleLength = 99;
constexpr size_t kMaxTextLength = 999;
constexpr size_t kMaxLogLineLength = 195;

// For when not even the string lists can be read.
constexpr char kLastResortTitle[] = "error";
constexpr char kLastResortText[] =
    "An internal error has occured in Sorrelmark.\n\nRestart Sorrelmark and try the current task again.\n"
    "If you continue to experience this error, then contact\ntechnical support.";

struct Severity {
  uint16_t titleEntry;
  uint16_t textEntry;
  UINT boxStyle;
  Util::EventLevel level;
};

constexpr Severity SeverityOf(AbortType abort) {
  switch (abort) {
    case kAbortNothing:
      return {StopMessageTexts::kWarningTitle, ErrorTextTexts::kCanGoOn, MB_TASKMODAL | MB_ICONEXCLAMATION,
              Util::kLevelFailedCheck};
    case kAbortAskUser:
      return {StopMessageTexts::kErrorTitle, ErrorTextTexts::kCannotFinish,
              MB_TASKMODAL | MB_ICONSTOP | MB_OKCANCEL, Util::kLevelUnexpected};
    default:
      return {StopMessageTexts::kErrorTitle, ErrorTextTexts::kCannotFinish, MB_TASKMODAL | MB_ICONSTOP,
              Util::kLevelUnexpected};
  }
}

// A box lets windows paint, and painting may fail in turn: only one report is made at a time.
class ReportingTurn {
 public:
  ReportingTurn() = default;
  ReportingTurn(const ReportingTurn&) = delete;
  ReportingTurn& operator=(const ReportingTurn&) = delete;
  ~ReportingTurn() {
    if (m_isMine) s_taken.clear();
  }

  bool IsMine() const { return m_isMine; }

 private:
  static constinit inline std::atomic_flag s_taken;
  const bool m_isMine = !s_taken.test_and_set();
};

Util::TString LoadText(int16_t list, uint16_t entry, size_t maxLength, const char* fallback) {
  const Util::TString text = GetVXWinString(list, entry);
  return text.IsEmpty() ? fallback : text.View().substr(0, maxLength);
}

void Log(int16_t module, const Util::SourceContext& where, int16_t code, int32_t value,
         Util::EventLevel level) {
  const Util::TString caption = LoadText(kProductList, ProductTexts::kName, kMaxCaptionLength, "");
  const Util::TString line = Util::Format("%s (M=%d, L=%d, C=%d, V=%d (%X))\n", caption.c_str(), module,
                                          where.line, code, value, value);
  Util::GetOps().ReportEventA(Util::kEventError, level, where, line.View().substr(0, kMaxLogLineLength));
}

int16_t Show(const Util::SourceContext& where, int16_t code, const Severity& severity) {
  const uint16_t titleEntry =
      code == kCodeWithOwnTitle ? StopMessageTexts::kProblemTitle : severity.titleEntry;
  const uint16_t textEntry = std::ranges::count(kCodesWithOwnText, code) ? code : severity.textEntry;
  const Util::TString title = LoadText(kStopMessageList, titleEntry, kMaxTitleLength, kLastResortTitle);
  const Util::TString mainText = LoadText(kErrorTextList, textEntry, kMaxTextLength, kLastResortText);
  const Util::TString text = Util::Format("%s\n\nC = %d", mainText.c_str(), code);

  MessageBeep(MB_ICONSTOP);
  if (Util::GetOps().ReportEventA(Util::kEventError, severity.level, where, text)) return kErrorReported;
  const int answer = MessageBoxA(GetVXFrameWind(), text.c_str(), title.c_str(), severity.boxStyle);
  return answer == IDCANCEL ? kErrorCancelledByUser : kErrorReported;
}

}  // namespace

int16_t ErrorHandler(int16_t module, const Util::SourceContext& where, int16_t code, int32_t value,
                     AbortType abort, ShowErrorType show) {
  if (value == 0) value = static_cast<int32_t>(GetLastError());
  const ReportingTurn turn;
  if (!turn.IsMine()) return kErrorDropped;

  const Severity severity = SeverityOf(abort);
  if (show != kLogError && !IsServerMode()) return Show(where, code, severity);
  Log(module, where, code, value, severity.level);
  return kErrorReported;
}

int16_t ErrorHandler(int16_t module, int16_t line, int16_t code, int32_t value, AbortType abort,
                     ShowErrorType show) {
  return ErrorHandler(module, {__FILE__, line, __func__}, code, value, abort, show);
}

void FatalErrorHandler(int16_t module, const Util::SourceContext& where, int16_t code, int32_t value) {
  const Util::TString text = Util::Format("*** FATAL ERROR *** (M=%d, L=%d, C=%d, V=%d (0x%X))\n", module,
                                          where.line, code, value, value);
  Util::GetOps().ReportEventA(Util::kEventError, Util::kLevelFailedCheck, where, text);
  MessageBeep(MB_ICONSTOP);
  FatalAppExitA(0, text.c_str());
}

void FatalErrorHandler(int16_t module, int16_t line, int16_t code, int32_t value) {
  FatalErrorHandler(module, {__FILE__, line, __func__}, code, value);
}
