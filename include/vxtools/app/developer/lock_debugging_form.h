// A developer's form that lists the kinds of lock of CLockDebuggingHandler with their counts, and sets the
// switches of the selected kind.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/app/developer/lock_debugging_handler.h"
#include "vxtools/app/imports/panelkit_binders.h"
#include "vxtools/app/imports/panelkit_tab_list.h"
#include "vxtools/export.h"

class CLockDebuggingForm {
 public:
  static constexpr int16_t kFormId = 4000;

  enum Object : int16_t {
    kCloseButton = 51,
    kKindList = 101,
    kKindText = 102,
    // A check box for each moment of kPopUpDialog, and then of kLogEntry, in the order of
    // CLockDebuggingHandler::Moment: 103 to 107 pop up a dialog, 108 to 112 make a log entry.
    kFirstSwitch = 103,
  };

  // Opens the form, which is modeless, or brings the open one to the front. Nothing is said when that fails.
  VXTOOLS_API static void DisplayUI();

  CLockDebuggingForm(const CLockDebuggingForm&) = delete;
  CLockDebuggingForm& operator=(const CLockDebuggingForm&) = delete;
  ~CLockDebuggingForm();

 private:
  class CTabList final : public ::CTabList {
   public:
    // kNoRow also for a selection that is out of range, which fails a check.
    int GetSelection() const;
    Util::TString GetCellText(int32_t row, int32_t column) const override;

    int32_t m_selection = kNoRow;
  };

  CLockDebuggingForm();

  static int32_t OnEvent(FormWinTag* form, FormEvent event, FormObjTag* object, int16_t objectId,
                         intptr_t value1, intptr_t value2);
  void OnCreated(FormWinTag* form);
  void RefreshList();

  CLockDebuggingHandler::CLockDescriptor* Selected() const;
  std::vector<FormBinding> Bindings();

  template <class T>
  FOBinder<T> FollowingSelection(typename FOBinder<T>::Callbacks callbacks);
  FOBinder<Util::TString> TextBinder();
  FOBinder<bool> SwitchBinder(CLockDebuggingHandler::Reaction reaction, CLockDebuggingHandler::Moment moment);

  FormWinTag* m_form = nullptr;
  CSimpleAdvisorSite m_selectionAdvisors;
  CTabList m_list;
  const CBFunctor0 m_refreshList{*this, &CLockDebuggingForm::RefreshList};
  FOBinder<Util::TString> m_textBinder;
  std::vector<FOBinder<bool>> m_switchBinders;
};
