// Panelkit's working message: the one window with a progress bar that stands while a long operation runs.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// A style bit: the bar shows the time that is left.
inline constexpr int32_t kWorkingShowsRemainingTime = 0x400;

// Shows entry `text` of the module's string list `messageId`; with `messageId` 0, `text` is the address of
// the text itself. `extra`, unless 0, is the address of a text for its placeholder. False when it cannot be
// shown.
VXTOOLS_IMPORT bool CreateWorkingMessage(HINSTANCE module, int16_t messageId, intptr_t text, intptr_t extra,
                                         int32_t style, bool modal);
VXTOOLS_IMPORT void DestroyWorkingMessage();

// Without a message these answer null and 0, and the updates do nothing.
VXTOOLS_IMPORT HWND GetWorkingMessageAnimationWindow();
VXTOOLS_IMPORT int32_t GetWorkingMessageStyle();

// Lets the message keep itself alive. It is called at every report, so it must be cheap.
VXTOOLS_IMPORT void UpdateWorkingMessage();
VXTOOLS_IMPORT void UpdateWorkingMessage(uint32_t percent);
VXTOOLS_IMPORT void UpdateWorkingBarText(const char* text);
