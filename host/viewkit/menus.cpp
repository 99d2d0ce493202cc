#include <optional>

#include "vxplatform/desktop/menu.h"
#include "vxtools/business/imports/viewkit_menus.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

// The commands of each menu resource and menu entry. Entries 208 and 209 go in after the same neighbour, so
// the second ends up above the first.
constexpr struct {
  int32_t resource;
  uint16_t command;
} kResources[] = {{208, 519}, {209, 517}, {2002, 517}, {2002, 519}};

struct Place {
  HMENU menu;
  UINT position;
};

std::optional<MENUITEMINFOA> ItemAt(Place place) {
  MENUITEMINFOA item{.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE};
  if (!GetMenuItemInfoA(place.menu, place.position, TRUE, &item)) return {};
  return item;
}

std::optional<Place> Find(HMENU menu, int32_t command) {
  for (Place place{menu, 0}; const auto item = ItemAt(place); ++place.position) {
    if (item->wID == static_cast<UINT>(command)) return place;
    if (const auto below = Find(item->hSubMenu, command)) return below;
  }
  return {};
}

// The place that a new item takes.
std::optional<Place> Beside(HMENU menu, int32_t neighbour, MenuOffsetType side) {
  std::optional<Place> place = Find(menu, neighbour);
  if (place && side == kMenuAfter) ++place->position;
  return place;
}

bool IsSeparator(Place place) {
  const auto item = ItemAt(place);
  return item && item->fType == MFT_SEPARATOR;
}

}  // namespace

bool MenuInsertItem(HINSTANCE module, int32_t entry, int32_t neighbour, MenuOffsetType side) {
  MenuInfo menu(GetMainMenu());
  for (const auto& [resource, command] : kResources) {
    if (resource != entry) continue;
    return menu.HasItem(command) ||
           menu.InsertMenuItemA(neighbour, command, GetRFmtStr(module, kCommandTextList, command).c_str(),
                                side);
  }
  return false;
}

bool MenuRemoveItem(int32_t command) { return MenuInfo(GetMainMenu()).RemoveMenuItem(command); }

MenuInfo::MenuInfo(HINSTANCE module, int32_t resource) : m_menu(CreateMenu()), m_ownsMenu(true) {
  for (const auto& row : kResources) {
    if (row.resource != resource) continue;
    Platform::AppendMenuCommand(m_menu, GetRFmtStr(module, kCommandTextList, row.command).c_str(),
                                row.command);
  }
}

MenuInfo::~MenuInfo() {
  if (m_ownsMenu) DestroyMenu(m_menu);
}

bool MenuInfo::HasItem(int32_t command) const { return Find(m_menu, command).has_value(); }

bool MenuInfo::GetMenuItemInfoA(int32_t command, char* text, size_t size) const {
  Util::CopyText(text, size, "");
  MENUITEMINFOA item{.fMask = MIIM_TYPE, .dwTypeData = text, .cch = static_cast<UINT>(size)};
  return ::GetMenuItemInfoA(m_menu, static_cast<UINT>(command), FALSE, &item);
}

bool MenuInfo::InsertMenuItemA(int32_t neighbour, int32_t command, const char* text, MenuOffsetType side) {
  const std::optional<Place> place = Beside(m_menu, neighbour, side);
  const MENUITEMINFOA item{
      .fMask = MIIM_ID | MIIM_TYPE, .wID = static_cast<UINT>(command), .dwTypeData = const_cast<char*>(text)};
  return place && ::InsertMenuItemA(place->menu, place->position, TRUE, &item);
}

bool MenuInfo::InsertMenuSeparator(int32_t neighbour, MenuOffsetType side) {
  const std::optional<Place> place = Beside(m_menu, neighbour, side);
  if (!place) return false;
  if (IsSeparator(*place) || (place->position > 0 && IsSeparator({place->menu, place->position - 1})))
    return true;
  const MENUITEMINFOA separator{.fMask = MIIM_TYPE, .fType = MFT_SEPARATOR};
  return ::InsertMenuItemA(place->menu, place->position, TRUE, &separator);
}

bool MenuInfo::RemoveMenuItem(int32_t command) {
  return DeleteMenu(m_menu, static_cast<UINT>(command), MF_BYCOMMAND);
}
