// Viewkit's menus, to which modules add their commands. Items are named by their command ids, and are looked
// for in submenus too. Whatever names an item that is not there does nothing and answers false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// On which side of its neighbour a new item goes.
enum MenuOffsetType : int32_t { kMenuBefore = 0, kMenuAfter = 1 };

// What has happened to the main menu.
struct CNotifyDataMenus : Notification<CNotifyDataMenus> {
  enum Event : int32_t {
    kBuilt = 0,  // For a company that has been opened: the time to add to it.
    kAboutToShow = 1,
  };

  explicit CNotifyDataMenus(Event what) : event(what) {}

  Event event;
};

// Adds to the main menu the command that an entry of `module` describes, unless it is there already.
VXTOOLS_IMPORT bool MenuInsertItem(HINSTANCE module, int32_t entry, int32_t neighbour, MenuOffsetType side);
VXTOOLS_IMPORT bool MenuRemoveItem(int32_t command);

class VXTOOLS_IMPORT MenuInfo {
 public:
  // A menu that stays the caller's.
  explicit MenuInfo(HMENU menu) : m_menu(menu) {}
  // A menu of its own, made from a resource. It is empty when there is no such resource.
  MenuInfo(HINSTANCE module, int32_t resource);
  MenuInfo(const MenuInfo&) = delete;
  MenuInfo& operator=(const MenuInfo&) = delete;
  ~MenuInfo();

  bool HasItem(int32_t command) const;
  // An item's text, cut to `size` bytes with its NUL; empty for a missing item.
  bool GetMenuItemInfoA(int32_t command, char* text, size_t size) const;

  bool InsertMenuItemA(int32_t neighbour, int32_t command, const char* text, MenuOffsetType side);
  // Does not put a separator next to another.
  bool InsertMenuSeparator(int32_t neighbour, MenuOffsetType side);
  bool RemoveMenuItem(int32_t command);

 private:
  HMENU m_menu;
  bool m_ownsMenu = false;
};
