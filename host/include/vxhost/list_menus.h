// The menus of an application's list windows.
#pragma once

#include <cstdint>

#include "vxhost/export.h"
#include "vxplatform/types.h"
#include "vxtools/records/imports/lists.h"

namespace Host {

// Has every EdListMenuStateMgr adjust `menu`. Call it each time before the menu is shown.
VXHOST_API void PrepareListMenu(VxEnumerations::EdListTypeType list, uint16_t menuId, HMENU menu);

}  // namespace Host
