// The place and state of a form's objects, which their windows show.
#include "panelkit/form.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"

namespace {

HWND WindowOf(FormMgrTag* manager, int16_t objectId) {
  const FormObjTag* object = FormMgrGetObjHandle(manager, objectId);
  return object ? object->window : nullptr;
}

void SetVisible(FormMgrTag* manager, int16_t objectId, bool visible) {
  ShowWindow(WindowOf(manager, objectId), visible ? SW_SHOW : SW_HIDE);
}

void Redraw(HWND window) {
  if (window) InvalidateRect(window, nullptr, TRUE);
}

void ShowFlags(const FormObjTag& object) {
  const DWORD others = static_cast<DWORD>(GetWindowLongA(object.window, GWL_STYLE)) & ~WS_DISABLED;
  SetWindowLongA(object.window, GWL_STYLE,
                 static_cast<LONG>(object.flags & kFormObjDisabled ? others | WS_DISABLED : others));
}

void SetEnabled(FormObjTag* object, bool enabled) {
  if (!object) return;
  object->flags = enabled ? object->flags & ~kFormObjDisabled : object->flags | kFormObjDisabled;
  FormObjSend(object, kFormObjFlagsChanged, 0, true);
}

}  // namespace

FormObjTag* FormMgrGetObjHandle(FormMgrTag* manager, int16_t objectId) {
  FormWinTag* form = FormWinTag::Of(manager);
  return form ? form->Object(objectId) : nullptr;
}

FormObjTag* FormWinGetObjHandle(FormWinTag* form, int16_t objectId) {
  return FormMgrGetObjHandle(FormWinGetMgrHandle(form), objectId);
}

RECT FormMgrGetObjRect(FormMgrTag* manager, int16_t objectId) {
  WINDOWPLACEMENT placement;
  GetWindowPlacement(WindowOf(manager, objectId), &placement);
  return placement.rcNormalPosition;
}

void FormMgrPositionObj(FormMgrTag* manager, int16_t objectId, const RECT& rect, bool redraw) {
  MoveWindow(WindowOf(manager, objectId), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             redraw);
}

void FormWinRefreshObj(FormWinTag* form, int16_t objectId) {
  FormObjTag* object = FormWinGetObjHandle(form, objectId);
  if (!object) return;
  object->ShowValue();
  Redraw(object->window);
}

void FormWinShowObj(FormWinTag* form, int16_t objectId) {
  SetVisible(FormWinGetMgrHandle(form), objectId, true);
}

void FormWinHideObj(FormWinTag* form, int16_t objectId) {
  SetVisible(FormWinGetMgrHandle(form), objectId, false);
}

void FormWinEnableObj(FormWinTag* form, int16_t objectId) {
  SetEnabled(FormWinGetObjHandle(form, objectId), true);
}

void FormWinDisableObj(FormWinTag* form, int16_t objectId) {
  SetEnabled(FormWinGetObjHandle(form, objectId), false);
}

void FOTabShowObj(FormObjTag* tabSet, int16_t tab, int16_t objectId) {
  if (!tabSet) return;
  tabSet->tabOfShownObject[objectId] = tab;
  SetVisible(tabSet->form.Manager(), objectId, tab == tabSet->selectedTab);
}

// An object is on one tab at a time: taking it off another leaves it where it is.
void FOTabHideObj(FormObjTag* tabSet, int16_t tab, int16_t objectId) {
  if (!tabSet) return;
  const auto shown = tabSet->tabOfShownObject.find(objectId);
  if (shown != tabSet->tabOfShownObject.end() && shown->second != tab) return;
  if (shown != tabSet->tabOfShownObject.end()) tabSet->tabOfShownObject.erase(shown);
  SetVisible(tabSet->form.Manager(), objectId, false);
}

void FOTabSelect(FormObjTag* tabSet, int16_t tab) {
  if (!tabSet) return;
  tabSet->selectedTab = tab;
  for (const auto& [objectId, itsTab] : tabSet->tabOfShownObject)
    SetVisible(tabSet->form.Manager(), objectId, itsTab == tab);
}

void FormObjClearFlags(FormObjTag* object, uint32_t flags) {
  if (object) object->flags &= ~flags;
}

void FormObjSend(FormObjTag* object, FormObjMessage message, intptr_t value1, intptr_t value2) {
  if (!object) return;
  switch (message) {
    case kFormObjSetText: SetWindowTextA(object->window, reinterpret_cast<const char*>(value1)); break;
    case kFormObjFlagsChanged:
      ShowFlags(*object);
      if (value2) Redraw(object->window);
      break;
  }
}
