// How Namebase lets other modules adjust the menus of its list windows.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

class MenuInfo;

// Making one with `new` hands it to Namebase, which asks it about every list menu that is about to be shown,
// and deletes it when the process ends. For the user-interface thread only.
class VXTOOLS_IMPORT EdListMenuStateMgr {
 public:
  EdListMenuStateMgr(const EdListMenuStateMgr&) = delete;
  EdListMenuStateMgr& operator=(const EdListMenuStateMgr&) = delete;
  virtual ~EdListMenuStateMgr();

  // `menuId` says which of the window's menus it is, or is 0xFFFF for none of them. `menu` may be null.
  virtual void UpdateMenuState(uint16_t menuId, MenuInfo* menu) = 0;

 protected:
  EdListMenuStateMgr();

  // The list whose menu it is.
  static VxEnumerations::EdListTypeType GetCurrentListType();
};
