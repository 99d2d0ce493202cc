/*
 * Finds a command by a depth-first walk through the menus and joins the item texts on the way back
 * up. The first match wins.
 */
#include "telemetry/menu_path.h"

#include <optional>

#include "vxplatform/desktop/menu.h"

namespace {

constexpr size_t kMaxTextLength = 128;

struct Item {
  bool isString;
  UINT command;
  HMENU submenu;
  std::string text;
};

std::optional<Item> ReadItem(HMENU menu, UINT position) {
  char text[kMaxTextLength + 1];
  MENUITEMINFOA info{.fMask = MIIM_ID | MIIM_TYPE | MIIM_SUBMENU, .dwTypeData = text, .cch = sizeof text};
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return {};
  // MFT_STRING is zero, so the comparison holds only for an item without other type flags, which
  // rules out separators.
  return Item{info.fType == MFT_STRING, info.wID, info.hSubMenu, text};
}

std::optional<std::string> Search(HMENU menu, UINT command) {
  for (UINT position = 0; const auto item = ReadItem(menu, position); ++position) {
    if (item->isString && item->command == command) return item->text;
    // An item without a submenu passes a null handle, for which ReadItem fails at once; that ends
    // the recursion.
    if (const auto below = Search(item->submenu, command)) return item->text + '|' + *below;
  }
  return {};
}

}  // namespace

std::string FindMenuPath(HMENU bar, UINT command) {
  for (UINT position = 0; const auto item = ReadItem(bar, position); ++position) {
    // The search stops at the first bar item that opens no menu, so menus to the right of it are
    // not looked at.
    if (!item->submenu) break;
    if (!item->isString) continue;
    if (const auto path = Search(item->submenu, command)) return *path;
  }
  return {};
}
