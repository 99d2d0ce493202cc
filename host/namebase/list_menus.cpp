#include "vxhost/list_menus.h"

#include <vector>

#include "vxtools/business/imports/namebase_menus.h"
#include "vxtools/business/imports/viewkit_menus.h"

namespace {

struct Managers {
  ~Managers() {
    while (!all.empty()) delete all.back();  // Which takes it off the list.
  }

  std::vector<EdListMenuStateMgr*> all;
};

std::vector<EdListMenuStateMgr*>& AllManagers() {
  static Managers managers;
  return managers.all;
}

constinit VxEnumerations::EdListTypeType currentList = VxEnumerations::kNoList;

}  // namespace

EdListMenuStateMgr::EdListMenuStateMgr() { AllManagers().push_back(this); }

EdListMenuStateMgr::~EdListMenuStateMgr() { std::erase(AllManagers(), this); }

VxEnumerations::EdListTypeType EdListMenuStateMgr::GetCurrentListType() { return currentList; }

void Host::PrepareListMenu(VxEnumerations::EdListTypeType list, uint16_t menuId, HMENU menu) {
  currentList = list;
  MenuInfo info(menu);
  // By index, because a manager may make another.
  for (size_t index = 0; index < AllManagers().size(); ++index)
    AllManagers()[index]->UpdateMenuState(menuId, menu ? &info : nullptr);
}
