#include <list>
#include <string>

#include "vxbasekit/ops.h"
#include "vxhost/panelkit.h"
#include "vxplatform/desktop/cursor.h"
#include "vxplatform/desktop/message_box.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

struct ProgressMessageTag {
  Host::ShownMessage shown;
};

namespace {

using Util::TString;

enum OwnText : uint16_t {
  kWarningTitle = MessageTitleTexts::kWarning,
  kInfoTitle = MessageTitleTexts::kInfo,
  kStopTitle = MessageTitleTexts::kStop,
};

// In the list of an action message.
constexpr uint16_t kActionTitleEntry = 1;
constexpr uint16_t kActionTextEntry = 2;

// A message whose text is missing still says which one it is.
TString LoadText(HINSTANCE module, int16_t list, uint16_t entry) {
  TString text;
  GetIndStringC(text, module, list, entry);
  if (!text.IsEmpty()) return text;
  return ParamString(GetVXWinString(kMessageTitleList, MessageTitleTexts::kMissingText).c_str(),
                     {std::to_string(entry).c_str(), std::to_string(list).c_str()});
}

TString JoinParts(HINSTANCE module, int16_t list, std::initializer_list<MessagePart> parts) {
  TString text;
  for (const MessagePart& part : parts)
    text += part.text ? TString(part.text) : LoadText(module, list, part.entry);
  return text;
}

struct Box {
  TString title;
  TString text;
  UINT style;
  HWND owner = nullptr;
};

int Show(const Box& box, const Util::SourceContext& where, bool alsoLog) {
  const bool unattended = IsServerMode();
  if (alsoLog || unattended) Util::GetOps().ReportEventA(Util::kEventLog, Util::kLevelLog, where, box.text);
  if (unattended) return Platform::SafeAnswer(box.style);
  return MessageBoxA(box.owner ? box.owner : GetVXFrameWind(), box.text.c_str(), box.title.c_str(),
                     box.style);
}

TString Title(OwnText title) { return GetVXWinString(kMessageTitleList, title); }

UINT StyleOf(MessageIconType icon, MessageButtonsType buttons) {
  const UINT iconStyle = icon == kMessageIconStop       ? MB_ICONSTOP
                         : icon == kMessageIconQuestion ? MB_ICONQUESTION
                                                        : 0;
  return iconStyle | (buttons == kMessageButtonsYesNo ? MB_YESNO : MB_OK);
}

std::list<ProgressMessageTag>& ProgressMessages() {
  static std::list<ProgressMessageTag> messages;
  return messages;
}

int waitCursors = 0;
HCURSOR cursorBeforeWaiting = HCURSOR::kArrow;

}  // namespace

void VXWarnMsgO(HWND owner, const Util::SourceContext& where, const char* text, bool alsoLog) {
  Show({Title(kWarningTitle), text, MB_ICONEXCLAMATION, owner}, where, alsoLog);
}

void VXWarnMsgO3(HWND owner, const Util::SourceContext& where, const char* text, bool alsoLog) {
  VXWarnMsgO(owner, where, text, alsoLog);
}

void VXWarnMsgO(HWND owner, const Util::SourceContext& where, int number, bool alsoLog) {
  WarnMsgO(owner, where, GetVXWinInstance(), kWarningMessageList, number, alsoLog);
}

void WarnMsgO(HWND owner, const Util::SourceContext& where, HINSTANCE module, int16_t list, uint16_t entry,
              bool alsoLog) {
  VXWarnMsgO(owner, where, LoadText(module, list, entry).c_str(), alsoLog);
}

void VXInfoMsgO(HWND owner, const Util::SourceContext& where, int number, bool alsoLog) {
  const TString text = LoadText(GetVXWinInstance(), kInfoMessageList, number);
  Show({Title(kInfoTitle), text, MB_ICONINFORMATION, owner}, where, alsoLog);
}

void WarnMsgNativeO(const Util::SourceContext& where, HINSTANCE module, int16_t list, uint16_t entry) {
  WarnMsgO(nullptr, where, module, list, entry, false);
}

void StopMsgNativeO(HINSTANCE module, int16_t list, uint16_t entry, HWND owner) {
  Show({Title(kStopTitle), LoadText(module, list, entry), MB_ICONSTOP, owner}, VX_HERE, false);
}

bool MessageContextContainer::YesNoMsgO(int16_t list, uint16_t titleEntry, uint16_t textEntry,
                                        bool defaultIsNo, bool alsoLog) const {
  const HINSTANCE module = GetVXWinInstance();
  const UINT style = MB_YESNO | MB_ICONQUESTION | (defaultIsNo ? MB_DEFBUTTON2 : 0);
  return Show({LoadText(module, list, titleEntry), LoadText(module, list, textEntry), style}, m_where,
              alsoLog) == IDYES;
}

int VXMSG_MessageO(HINSTANCE module, HWND owner, MessageIconType icon, MessageButtonsType buttons,
                   int16_t list, uint16_t titleEntry, std::initializer_list<MessagePart> parts) {
  const Box box{LoadText(module, list, titleEntry), JoinParts(module, list, parts), StyleOf(icon, buttons),
                owner};
  const int answer = Show(box, VX_HERE, false);
  return answer == IDOK || answer == IDYES ? 0 : 1;
}

int VXActionMessageO(HWND owner, const Util::SourceContext& where, HINSTANCE module, int16_t list,
                     const ActionMessageTexts& texts, bool alsoLog) {
  Box box{LoadText(module, list, kActionTitleEntry), {}, MB_YESNO | MB_ICONSTOP, owner};
  SubstituteMessageArgs(&box.text, LoadText(module, list, kActionTextEntry), texts.text[0], texts.text[1],
                        texts.text[2], texts.text[3]);
  return Show(box, where, alsoLog) == IDYES ? kActionAnswerHelp : kActionAnswerClose;
}

ProgressMessageTag* ProgressMessage(HINSTANCE module, HWND, MessageIconType, MessageButtonsType, int16_t list,
                                    uint16_t titleEntry, std::initializer_list<MessagePart> parts) {
  ProgressMessages().push_back(
      {{LoadText(module, list, titleEntry).c_str(), JoinParts(module, list, parts).c_str()}});
  return &ProgressMessages().back();
}

void DestroyProgressMessage(ProgressMessageTag* message) {
  if (message)
    ProgressMessages().remove_if([=](const ProgressMessageTag& other) { return &other == message; });
}

std::vector<Host::ShownMessage> Host::ShownProgressMessages() {
  std::vector<ShownMessage> shown;
  for (const ProgressMessageTag& message : ProgressMessages()) shown.push_back(message.shown);
  return shown;
}

WaitCursor::WaitCursor() {
  if (waitCursors++ == 0) cursorBeforeWaiting = SetCursor(HCURSOR::kWait);
}

WaitCursor::~WaitCursor() {
  if (--waitCursors == 0) SetCursor(cursorBeforeWaiting);
}

bool Host::IsWaitCursorShown() { return waitCursors > 0; }
