/*
 * Keeps menus as lists of items in one table keyed by handle; a submenu is another entry in that
 * table, named by the item that opens it. Calls that address a single item go through Locate, then
 * read, change, insert before or erase what it found. Destroying a menu or deleting an item also
 * destroys the submenus below it.
 */
#include "vxplatform/desktop/menu.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/handles.h"

namespace {

struct Item {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT command = 0;
  HMENU submenu = nullptr;
  std::string text;
};

using Items = std::vector<Item>;

// Never destroyed: other libraries' statics may still destroy their menus while the process ends.
std::map<HMENU, Items>& Menus() {
  static auto& menus = *new std::map<HMENU, Items>;
  return menus;
}

// The pointer stays good while other menus come and go, because map entries do not move;
// AppendSubmenu relies on this when it creates a menu in mid-call.
Items* ItemsOf(HMENU menu) {
  const auto found = Menus().find(menu);
  return found == Menus().end() ? nullptr : &found->second;
}

// Either an existing item or the spot to insert at. Adding or erasing items in the list ends its
// validity.
struct Place {
  Items* items;
  Items::iterator item;
};

std::optional<Place> Locate(HMENU menu, UINT wanted, bool byPosition) {
  Items* items = ItemsOf(menu);
  if (!items) return {};
  if (byPosition) {
    if (wanted >= items->size()) return {};
    return Place{items, items->begin() + wanted};
  }
  for (auto item = items->begin(); item != items->end(); ++item) {
    if (item->command == wanted) return Place{items, item};
    // Depth first: an item's submenu is searched before its next sibling. An item without one
    // passes null, which has no list, and so ends the descent.
    if (const auto below = Locate(item->submenu, wanted, false)) return below;
  }
  return {};
}

void Apply(const MENUITEMINFOA& info, Item& item) {
  if (info.fMask & MIIM_STATE) item.state = info.fState;
  if (info.fMask & MIIM_ID) item.command = info.wID;
  if (info.fMask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
  if (info.fMask & MIIM_TYPE) {
    item.type = info.fType;
    // Text goes with the type, so setting a non-string type clears it.
    item.text = info.fType == MFT_STRING && info.dwTypeData ? info.dwTypeData : "";
  }
}

// On entry `cch` is the buffer's size with the terminator, on return the length without it. For
// "Open", a `cch` of 3 yields "Op" and 2; no buffer yields 4.
void CopyText(const std::string& text, MENUITEMINFOA& info) {
  if (!info.dwTypeData || info.cch == 0) {
    info.cch = static_cast<UINT>(text.size());
    return;
  }
  info.cch = static_cast<UINT>(text.copy(info.dwTypeData, info.cch - 1));
  info.dwTypeData[info.cch] = '\0';
}

}  // namespace

HMENU CreateMenu() {
  static uintptr_t lastSerial = 0;
  return Menus().try_emplace(Platform::HandleOf<HMENU>(++lastSerial)).first->first;
}

BOOL DestroyMenu(HMENU menu) {
  // Leaves the table before its submenus are destroyed, so a menu that contains itself cannot
  // recurse forever.
  const auto node = Menus().extract(menu);
  if (!node) return FALSE;
  for (const Item& item : node.mapped()) DestroyMenu(item.submenu);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  const Items* items = ItemsOf(menu);
  return items ? static_cast<int>(items->size()) : -1;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
  const auto place = Locate(menu, item, byPosition);
  if (!place) return FALSE;

  const Item& found = *place->item;
  if (info->fMask & MIIM_STATE) info->fState = found.state;
  if (info->fMask & MIIM_ID) info->wID = found.command;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = found.submenu;
  if (info->fMask & MIIM_TYPE) {
    info->fType = found.type;
    CopyText(found.text, *info);
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
  const auto place = Locate(menu, item, byPosition);
  if (place) Apply(*info, *place->item);
  return place.has_value();
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
  auto place = Locate(menu, item, byPosition);
  // A position past the end appends, so 9 in a menu of three adds a fourth item; an unknown
  // command fails.
  if (Items* items = ItemsOf(menu); !place && items && byPosition) place = Place{items, items->end()};
  if (place) Apply(*info, *place->items->emplace(place->item));
  return place.has_value();
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT addressing) {
  const auto place = Locate(menu, item, addressing & MF_BYPOSITION);
  if (!place) return FALSE;

  // Read first, because erasing frees the item.
  const HMENU submenu = place->item->submenu;
  place->items->erase(place->item);
  DestroyMenu(submenu);
  return TRUE;
}

bool Platform::AppendMenuCommand(HMENU menu, const char* text, UINT command) {
  Items* items = ItemsOf(menu);
  if (items) items->push_back({.command = command, .text = text});
  return items != nullptr;
}

HMENU Platform::AppendSubmenu(HMENU menu, const char* text) {
  Items* items = ItemsOf(menu);
  return items ? items->emplace_back(Item{.submenu = CreateMenu(), .text = text}).submenu : nullptr;
}
