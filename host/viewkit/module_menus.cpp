// A module's menu is its string list of the same number: the title, and then the items. The command of an
// item is a hundred times the menu's number, plus its entry.
#include "vxplatform/desktop/menu.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr int16_t kTitleEntry = 1;
constexpr int16_t kCommandsPerMenu = 100;

HMENU LoadItems(HINSTANCE module, int16_t menuId) {
  const HMENU menu = CreateMenu();
  for (int16_t entry = kTitleEntry + 1; entry < kCommandsPerMenu; ++entry) {
    const Util::TString text = GetRFmtStr(module, menuId, entry);
    if (text.IsEmpty()) break;
    Platform::AppendMenuCommand(menu, text.c_str(), menuId * kCommandsPerMenu + entry);
  }
  return menu;
}

}  // namespace

void MenuInsertSeparator(int32_t position, MenuEntryKind) {
  const MENUITEMINFOA item{.fMask = MIIM_TYPE, .fType = MFT_SEPARATOR};
  InsertMenuItemA(GetMainMenu(), position, TRUE, &item);
}

void MenuInsertSubMenu(HINSTANCE module, int16_t menuId, int32_t position, MenuEntryKind, HMENU parent,
                       const char* title, uint32_t state) {
  const Util::TString ownTitle = GetRFmtStr(module, menuId, kTitleEntry);
  if (ownTitle.IsEmpty()) return;
  const MENUITEMINFOA item{.fMask = MIIM_TYPE | MIIM_SUBMENU | MIIM_STATE,
                           .fState = state,
                           .hSubMenu = LoadItems(module, menuId),
                           .dwTypeData = const_cast<char*>(title ? title : ownTitle.c_str())};
  if (!InsertMenuItemA(parent ? parent : GetMainMenu(), position, TRUE, &item)) DestroyMenu(item.hSubMenu);
}
