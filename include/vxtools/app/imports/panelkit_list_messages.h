// Panelkit's messages about a list element that could not be locked. They are posted, so that they show once
// the event in hand is over: `new` is all that a sender does. `form` may be null.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

// A warning about an element of `list`.
class VXTOOLS_IMPORT DelayedEdListMsg : public AppMsg {
 public:
  void ProcessMsg() override;

 protected:
  DelayedEdListMsg(uint16_t textEntry, FormWinTag* form, EdListTag* list, Util::TString holder = {});

  // A window, since the form may be gone by the time that the message shows.
  HWND m_formWindow;

 private:
  uint16_t m_textEntry;
  EdListTag* m_list;
  Util::TString m_holder;
};

// Another user has changed the element.
class VXTOOLS_IMPORT DelayedEdListItemChangedMsg final : public DelayedEdListMsg {
 public:
  DelayedEdListItemChangedMsg(FormWinTag* form, EdListTag* list);
};

// `holder` is editing it.
class VXTOOLS_IMPORT DelayedEdListInUseMsg final : public DelayedEdListMsg {
 public:
  DelayedEdListInUseMsg(const Util::TString& holder, EdListTag* list, FormWinTag* form);
};

// It has been deleted, so the form is closed afterwards.
class VXTOOLS_IMPORT DelayedEdListDeleteNCloseMsg final : public DelayedEdListMsg {
 public:
  DelayedEdListDeleteNCloseMsg(FormWinTag* form, EdListTag* list);
  void ProcessMsg() override;
};

// Something else went wrong.
class VXTOOLS_IMPORT DelayedEdListErrorMsg final : public DelayedEdListMsg {
 public:
  explicit DelayedEdListErrorMsg(EdListTag* list);
};
