/*
 * Adds the debug menu, and with it an extension menu when the environment or a setting asks for
 * one.
 */
#include "vxtools/app/debug_menu.h"

#include <cstdlib>

#include "core/ini_switch.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/core/collation.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"

namespace {

constexpr int32_t kPosition = 199;

void AddMenu(int16_t menuId) {
  MenuInsertSubMenu(GetVXWinInstance(), menuId, kPosition, kMenuSubMenu, nullptr, nullptr, 0);
}

bool WantsExtensionMenu() {
  // Worked out on the first call and kept, so later changes to either source have no effect. The
  // setting is read only if VESK is not "ON".
  static const bool wanted = UtilInVeskLand() || ReadIniSwitch("TivraExtension", "TivraExtensionLoad", false);
  return wanted;
}

}  // namespace

bool UtilInVeskLand() {
  const char* value = std::getenv("VESK");
  return value && GlueCompare(value, "ON") == 0;
}

void UtilAddDebugMenu() {
  MenuInsertSeparator(kPosition, kMenuSeparator);
  AddMenu(kDebugMenuList);
  if (WantsExtensionMenu()) AddMenu(kExtensionMenuList);
}
