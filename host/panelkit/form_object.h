// One object of a running form.
#pragma once

#include <map>

#include "vxhost/appearance.h"
#include "vxhost/forms.h"
#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/imports/panelkit_forms.h"

class CTabList;

struct FormObjTag {
  using Source = decltype(FormBinding::source);

  FormObjectKind Kind() const { return definition.kind; }

  // Whether an object of its kind can be bound to that.
  bool Suits(const Source& candidate) const;
  // Shows the source and follows it from then on; and gives a text back and lets go.
  void Load();
  void Unload();

  // Brings what it shows up to date with its binder or its tab list.
  void ShowValue();

  // What a user can do. The form may have ended when they return.
  void Click();
  void EnterText(const char* text);
  void ChooseRow(int32_t row);

  const FormObjectDefinition& definition;
  FormWinTag& form;
  HWND window = nullptr;
  Source source = {};  // An empty text when it is not bound.
  Host::FormObjectLook look = {};
  uint32_t flags = 0;

  // Of a pop-up or a tab list.
  Host::ShownRows rows = {};
  const CTabList* tabList = nullptr;

  // Of a tab set.
  int16_t selectedTab = 0;
  std::map<int16_t, int16_t> tabOfShownObject = {};
};
