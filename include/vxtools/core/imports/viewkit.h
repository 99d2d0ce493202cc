// Viewkit, the application's window manager: its windows and its main menu.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Viewkit's own module.
VXTOOLS_IMPORT HINSTANCE GetUIInstance();

// The window that the user works in, or null.
VXTOOLS_IMPORT HWND WMFrontWindow();

// Ends a window without asking it.
VXTOOLS_IMPORT void GlueDisposeWindow(HWND window);

// Bits of a window's status.
inline constexpr uint32_t kWindowKeepsItsPlace = 0x01;      // It is never spread over a work area.
inline constexpr uint32_t kWindowOutsideClientArea = 0x02;  // It is placed in screen coordinates.
inline constexpr uint32_t kWindowCoversTaskBar = 0x40;      // Spread out, it takes the whole monitor.

// 0 for a window that Viewkit knows nothing about.
VXTOOLS_IMPORT uint32_t GetWindowStatus(HWND window);

// Whether the application shows one document at a time, each in a window of its own.
VXTOOLS_IMPORT bool SDIEnabled();

VXTOOLS_IMPORT void GetMainScreenRect(RECT* rect);

VXTOOLS_IMPORT HMENU GetMainMenu();

// Gives an item of `menu` (null: the main menu) a new text. `item` is its command id when `byCommand`, and
// otherwise its position. `module` and `itemTemplate` name the resource that describes the item.
VXTOOLS_IMPORT void MenuReplaceItem(HINSTANCE module, int32_t item, int32_t itemTemplate, HMENU menu,
                                    bool byCommand, const char* text);

// The id of the help topic that was last current; empty when there has been none.
VXTOOLS_IMPORT const char* GetLastHapID();
