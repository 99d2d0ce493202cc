// What Viewkit offers the application as a whole: the main frame, idle time, the menu bar, and what it
// remembers in the company file.
#pragma once

#include <cstdint>

#include "vxplatform/desktop/framework_app.h"
#include "vxplatform/desktop/framework_window.h"
#include "vxtools/export.h"

class CMainFrame : public CWnd {};

// The library calls these two while it is being loaded, which is before the host's static objects are made.
// Neither registration ever ends.
VXTOOLS_IMPORT void TellMeWhenTheMainFrameIsCreated(void (*callback)(CMainFrame* frame));
// `module` gets OnIdle calls whenever no message waits and no modal window is up.
VXTOOLS_IMPORT void TellMeWhenNonModalIdle(CWinApp* module);

// ---- Menus. A position past the last item appends.

enum MenuEntryKind : int16_t { kMenuSeparator = 3, kMenuSubMenu = 4 };

VXTOOLS_IMPORT void MenuInsertSeparator(int32_t position, MenuEntryKind kind);

// Puts menu `menuId` of `module` into `parent` (null: the main menu), under `title` (null: its own) and with
// the item state `state`. A menu that the module lacks is passed over.
VXTOOLS_IMPORT void MenuInsertSubMenu(HINSTANCE module, int16_t menuId, int32_t position, MenuEntryKind kind,
                                      HMENU parent, const char* title, uint32_t state);

// ---- The open company file

// Forgets which messages the users have asked not to see again.
VXTOOLS_IMPORT void BringBackAllOneTimeMessages();
VXTOOLS_IMPORT void WindowClearWindowPositions();
