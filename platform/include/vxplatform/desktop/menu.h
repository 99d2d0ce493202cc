// Menus, kept in memory, for the user-interface thread. A menu owns its submenus. Every function fails on a
// null or destroyed menu.
//
// An item is addressed by its position from 0, or else by its command id, which is looked for in the submenus
// too.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// Which members of a MENUITEMINFOA are read or written.
inline constexpr UINT MIIM_STATE = 0x01;
inline constexpr UINT MIIM_ID = 0x02;
inline constexpr UINT MIIM_SUBMENU = 0x04;
inline constexpr UINT MIIM_TYPE = 0x10;  // fType and the text.

inline constexpr UINT MFT_STRING = 0;
inline constexpr UINT MFT_SEPARATOR = 0x800;

struct MENUITEMINFOA {
  UINT fMask = 0;
  UINT fType = MFT_STRING;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  char* dwTypeData = nullptr;  // The text, or the room for it.
  UINT cch = 0;                // Reading: the room with the NUL, and afterwards the length copied.
};

VXPLATFORM_API HMENU CreateMenu();
VXPLATFORM_API BOOL DestroyMenu(HMENU menu);

// -1 on failure.
VXPLATFORM_API int GetMenuItemCount(HMENU menu);

// Without room for the text, `cch` becomes its whole length.
VXPLATFORM_API BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
VXPLATFORM_API BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);

// Inserts before `item`. A position past the last item appends.
VXPLATFORM_API BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);

inline constexpr UINT MF_BYCOMMAND = 0;
inline constexpr UINT MF_BYPOSITION = 0x400;

// Removes an item and destroys its submenu.
VXPLATFORM_API BOOL DeleteMenu(HMENU menu, UINT item, UINT addressing);

namespace Platform {

VXPLATFORM_API bool AppendMenuCommand(HMENU menu, const char* text, UINT command);

// Appends an item that opens a new, empty menu, and answers that menu.
VXPLATFORM_API HMENU AppendSubmenu(HMENU menu, const char* text);

}  // namespace Platform
