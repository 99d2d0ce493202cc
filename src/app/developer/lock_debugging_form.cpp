#include "vxtools/app/developer/lock_debugging_form.h"

#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/module_state.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/imports/panelkit_objects.h"

namespace {

using Handler = CLockDebuggingHandler;
using enum FormObjectKind;
using enum CLockDebuggingForm::Object;
using enum CLockDebuggingHandler::Moment;
using enum CLockDebuggingHandler::Reaction;

constexpr char kNotAvailable[] = "N/A";

enum Column { kNameColumn, kCountColumn };
constexpr const char* kColumnTitles[] = {"Lock Type", "# of Locks"};

constexpr const char* kMomentCaptions[] = {
    "Just before this lock is acquired",     "Right after this lock is acquired",
    "Right after acquiring the lock failed", "Right before releasing the lock",
    "Right after releasing the lock",
};
constexpr int kMomentCount = std::size(kMomentCaptions);

constexpr FormObjectDefinition SwitchBox(Handler::Reaction reaction, Handler::Moment moment) {
  constexpr int kHeight = 12;
  const int firstTop = reaction == kPopUpDialog ? 72 : 158;
  return {static_cast<int16_t>(kFirstSwitch + reaction * kMomentCount + moment), kCheckBox,
          kMomentCaptions[moment], FormPlace(172, firstTop + moment * kHeight, 150, kHeight)};
}

constexpr FormObjectDefinition kObjects[] = {
    {kKindList, kTabList, "", FormPlace(6, 4, 140, 242), kColumnTitles},
    {kKindText, kLabel, "", FormPlace(160, 8, 170, 40)},
    {kUnnumberedObject, kFrame, "Pop up a modal dialog:", FormPlace(160, 60, 170, 76)},
    SwitchBox(kPopUpDialog, kBeforeAcquire),
    SwitchBox(kPopUpDialog, kAfterAcquire),
    SwitchBox(kPopUpDialog, kAfterFailedAcquire),
    SwitchBox(kPopUpDialog, kBeforeRelease),
    SwitchBox(kPopUpDialog, kAfterRelease),
    {kUnnumberedObject, kFrame, "Make a log entry into the locks.log file:", FormPlace(160, 146, 170, 76)},
    SwitchBox(kLogEntry, kBeforeAcquire),
    SwitchBox(kLogEntry, kAfterAcquire),
    SwitchBox(kLogEntry, kAfterFailedAcquire),
    SwitchBox(kLogEntry, kBeforeRelease),
    SwitchBox(kLogEntry, kAfterRelease),
    {kCloseButton, kButton, "Close", FormPlace(260, 231, 70, 15)},
};
constexpr FormDefinition kDefinition{FormSize(336, 250), kObjects, "Lock Debugging Center of Joy"};

void TellEveryDescriptor(void (Handler::CLockDescriptor::*tell)(const CBFunctor0&),
                         const CBFunctor0& callback) {
  const int count = Handler::GetDescriptorCount();
  for (int index = 0; index < count; ++index) (Handler::GetDescriptor(index)->*tell)(callback);
}

}  // namespace

int CLockDebuggingForm::CTabList::GetSelection() const {
  return VX_VERIFY(-1 <= m_selection && m_selection < CLockDebuggingHandler::GetDescriptorCount())
             ? m_selection
             : kNoRow;
}

Util::TString CLockDebuggingForm::CTabList::GetCellText(int32_t row, int32_t column) const {
  const Handler::CLockDescriptor* kind = Handler::GetDescriptor(row);
  if (kind && column == kNameColumn) return kind->GetName();
  if (kind && column == kCountColumn) return Util::Format("%u", kind->GetLockCount());
  return kNotAvailable;
}

void CLockDebuggingForm::DisplayUI() {
  if (const HWND open = FindOurWindow(kFormWindow, kFormId, GetToolsHInstance())) {
    ChooseWindow(open);
    return;
  }

  auto* self = new CLockDebuggingForm;
  FormWinTag* form = FormWinCreateModeless({.module = GetToolsHInstance(),
                                            .formId = kFormId,
                                            .definition = &kDefinition,
                                            .eventProc = OnEvent,
                                            .refCon = reinterpret_cast<intptr_t>(self),
                                            .bindings = self->Bindings()});
  if (form) {
    ChooseWindow(FormWinGetWindow(form));
  } else {
    delete self;  // There will be no kFormDestroyed to do it.
  }
}

CLockDebuggingForm::CLockDebuggingForm() : m_textBinder(TextBinder()) {
  for (const Handler::Reaction reaction : {kPopUpDialog, kLogEntry}) {
    for (int moment = 0; moment < kMomentCount; ++moment)
      m_switchBinders.push_back(SwitchBinder(reaction, static_cast<Handler::Moment>(moment)));
  }
  TellEveryDescriptor(&Handler::CLockDescriptor::Advise, m_refreshList);
}

CLockDebuggingForm::~CLockDebuggingForm() {
  TellEveryDescriptor(&Handler::CLockDescriptor::Unadvise, m_refreshList);
}

int32_t CLockDebuggingForm::OnEvent(FormWinTag* form, FormEvent event, FormObjTag*, int16_t objectId,
                                    intptr_t value1, intptr_t value2) {
  auto* self = reinterpret_cast<CLockDebuggingForm*>(FormWinGetRefCon(form));
  if (!self) return 0;
  switch (event) {
    case kFormCreated: self->OnCreated(form); return 0;
    case kFormLoading:
      self->m_list.m_selection = 0;
      self->m_list.SetRowCount(Handler::GetDescriptorCount());
      return 0;
    case kFormSelectionChanged:
      if (objectId == kKindList) self->m_selectionAdvisors.AdviseAll();
      return 0;
    case kFormButtonPushed: return objectId == kCloseButton ? 0 : kFormStaysOpen;
    case kFormEnterTyped: return kFormIgnoresEnter;
    case kFormDestroyed: delete self; return 0;
    default: return objectId == kKindList ? self->m_list.HandleEvent(event, value1, value2) : 0;
  }
}

void CLockDebuggingForm::OnCreated(FormWinTag* form) {
  m_form = form;
  FormObjTag* list = FormWinGetObjHandle(form, kKindList);
  m_list.Attach(list);
  m_list.SetStyle(CTabList::kShowsTitles | CTabList::kSelectable);

  GlueColorTag background;
  GetVeskColor(false, CMGR_DEFBK, &background);
  FormObjSetColor(list, nullptr, MONO_BLACK, &background, MONO_WHITE);
}

void CLockDebuggingForm::RefreshList() {
  if (m_form) FormWinRefreshObj(m_form, kKindList);
}

Handler::CLockDescriptor* CLockDebuggingForm::Selected() const {
  const int row = m_list.GetSelection();
  return row == CTabList::kNoRow ? nullptr : Handler::GetDescriptor(row);
}

std::vector<FormBinding> CLockDebuggingForm::Bindings() {
  std::vector<FormBinding> bindings{{kKindList, &m_list.m_selection}, {kKindText, &m_textBinder}};
  for (int16_t id = kFirstSwitch; FOBinder<bool> & binder : m_switchBinders)
    bindings.push_back({id++, &binder});
  return bindings;
}

template <class T>
FOBinder<T> CLockDebuggingForm::FollowingSelection(typename FOBinder<T>::Callbacks callbacks) {
  callbacks.advise = std::bind_front(&CSimpleAdvisorSite::Advise, &m_selectionAdvisors);
  callbacks.unadvise = std::bind_front(&CSimpleAdvisorSite::Unadvise, &m_selectionAdvisors);
  return FOBinder<T>(std::move(callbacks));
}

FOBinder<Util::TString> CLockDebuggingForm::TextBinder() {
  const auto get = [this] {
    const Handler::CLockDescriptor* kind = Selected();
    return kind ? kind->GetText() : kNotAvailable;
  };
  return FollowingSelection<Util::TString>({.get = get});
}

FOBinder<bool> CLockDebuggingForm::SwitchBinder(Handler::Reaction reaction, Handler::Moment moment) {
  const auto set = [=, this](bool on, const CBFunctor0&) {
    Handler::CLockDescriptor* kind = Selected();
    if (!kind) return E_UNEXPECTED;
    kind->SetSwitch(reaction, moment, on);
    return S_OK;
  };
  const auto get = [=, this] {
    const Handler::CLockDescriptor* kind = Selected();
    return kind && kind->GetSwitch(reaction, moment);
  };
  const auto check = [this](bool) { return Selected() ? S_OK : E_UNEXPECTED; };
  return FollowingSelection<bool>({.set = set, .get = get, .check = check});
}
