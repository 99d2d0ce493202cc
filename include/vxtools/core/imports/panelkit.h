// Panelkit's messages: boxes whose texts come from string lists, the modeless progress message and the
// wait cursor. In server mode no box is shown: its text goes to the event log, and it gets the answer that
// does nothing.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "vxplatform/types.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/export.h"

namespace Util {
struct SourceContext;
}

// ---- Numbered messages. `owner` may be null; with `alsoLog` the text also goes to the event log.

// `number` is an entry of the main module's `kWarningMessageList` or `kInfoMessageList`.
VXTOOLS_IMPORT void VXWarnMsgO(HWND owner, const Util::SourceContext& where, int number, bool alsoLog);
VXTOOLS_IMPORT void VXInfoMsgO(HWND owner, const Util::SourceContext& where, int number, bool alsoLog);

// A warning whose text the caller has put together. The two names do the same.
VXTOOLS_IMPORT void VXWarnMsgO(HWND owner, const Util::SourceContext& where, const char* text, bool alsoLog);
VXTOOLS_IMPORT void VXWarnMsgO3(HWND owner, const Util::SourceContext& where, const char* text, bool alsoLog);

// A warning from any string list of any module.
VXTOOLS_IMPORT void WarnMsgO(HWND owner, const Util::SourceContext& where, HINSTANCE module, int16_t list,
                             uint16_t entry, bool alsoLog);

// Messages that make do with the system's own box, for when memory or window resources are short.
VXTOOLS_IMPORT void WarnMsgNativeO(const Util::SourceContext& where, HINSTANCE module, int16_t list,
                                   uint16_t entry);
VXTOOLS_IMPORT void StopMsgNativeO(HINSTANCE module, int16_t list, uint16_t entry, HWND owner);

// Asks a question from the place where it was made.
class VXTOOLS_IMPORT MessageContextContainer {
 public:
  // `where` must outlive the container.
  explicit MessageContextContainer(const Util::SourceContext& where) : m_where(where) {}

  // Title and question are entries of a list of the main module. True for yes.
  bool YesNoMsgO(int16_t list, uint16_t titleEntry, uint16_t textEntry, bool defaultIsNo, bool alsoLog) const;

 private:
  const Util::SourceContext& m_where;
};

// ---- Messages made of parts

enum MessageIconType : int { kMessageIconNone = 0, kMessageIconStop = 2, kMessageIconQuestion = 4 };

enum MessageButtonsType : int {
  kMessageButtonsNone = 0,
  kMessageButtonsYesNo = 1,
  kMessageButtonsOk = 3,
  kMessageButtonsExit = 5,
};

// A piece of a message's text: an entry of the message's string list, or a text of the caller's. The pieces
// are joined with nothing between them.
struct MessagePart {
  MessagePart(int entryNumber) : entry(entryNumber) {}
  MessagePart(const char* ownText) : text(ownText ? ownText : "") {}

  int entry = 0;
  const char* text = nullptr;
};

// Shows a modal message, and returns the place of the button that was pressed: 0 for the first.
VXTOOLS_IMPORT int VXMSG_MessageO(HINSTANCE module, HWND owner, MessageIconType icon,
                                  MessageButtonsType buttons, int16_t list, uint16_t titleEntry,
                                  std::initializer_list<MessagePart> parts);

// A message that stays up while the application goes on.
struct ProgressMessageTag;

// Puts one up; the caller takes it down with `DestroyProgressMessage`, which ignores null.
VXTOOLS_IMPORT ProgressMessageTag* ProgressMessage(HINSTANCE module, HWND owner, MessageIconType icon,
                                                   MessageButtonsType buttons, int16_t list,
                                                   uint16_t titleEntry,
                                                   std::initializer_list<MessagePart> parts);
VXTOOLS_IMPORT void DestroyProgressMessage(ProgressMessageTag* message);

// ---- Action messages: a problem, and what the user can do about it

// What stands in for "%1" to "%4" in the texts of an action message.
struct ActionMessageTexts {
  char text[4][1024] = {};
};

inline constexpr int kActionAnswerClose = 35;
inline constexpr int kActionAnswerHelp = 36;

// `list` is the message's own string list.
VXTOOLS_IMPORT int VXActionMessageO(HWND owner, const Util::SourceContext& where, HINSTANCE module,
                                    int16_t list, const ActionMessageTexts& texts, bool alsoLog);

// ---- The wait cursor shows for as long as one of these exists.

class VXTOOLS_IMPORT WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};
