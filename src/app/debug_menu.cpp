#include "vxtools/app/debug_menu.h"

#include <cstdlib>

#include "core/ini_switch.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/core/collation.h"
#include "vxtools/core/imports/hostshell.h"

namespace {

constexpr int32_t kPosition = 199;
constexpr int16_t kDebugMenu = 79;
constexpr int16_t kExtensionMenu = 26;

void AddMenu(int16_t menuId) {
  MenuInsertSubMenu(GetVXWinInstance(), menuId, kPosition, kMenuSubMenu, nullptr, nullptr, 0);
}

bool WantsExtensionMenu() {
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
  AddMenu(kDebugMenu);
  if (WantsExtensionMenu()) AddMenu(kExtensionMenu);
}
