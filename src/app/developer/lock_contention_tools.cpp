/*
 * Shows a modal form with which a developer sets up lock contention tests and holds real locks to
 * provoke them. The settings pass through binders straight to and from the data ini file. Button
 * presses arrive at OnEvent, go on to OnButton, which toggles a lock, and end in UpdateControls,
 * which makes the titles agree with what is held. Whatever is still held when the form closes is
 * released by DoModal, so no lock outlives the window.
 */
#include "vxtools/app/developer/lock_contention_tools.h"

#include <algorithm>
#include <cstdio>

#include "transactions/contention_settings.h"
#include "transactions/ini_switch.h"
#include "vxplatform/desktop/message_box.h"
#include "vxtools/app/imports/panelkit_binders.h"
#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/module_state.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/locks/lock_holders.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace ContentionSettings;
using enum FormObjectKind;
using enum LockContentionToolsForm::Object;

// WriteRetryCycle keeps the stored value within these two bounds, both included.
constexpr int32_t kShortestRetryCycle = 1;
constexpr int32_t kLongestRetryCycle = 500;

constexpr char kBoxCaption[] = "Global Locks Released";
constexpr char kGlobalLockNotHeld[] = "Global Write Lock NOT Held";
constexpr char kAcquireGlobalLock[] = "Acquire Global Write Lock";
constexpr char kAcquireListLock[] = "Acquire";

// ListOf reads the choice of the pop-up as one of these, so they must stay in the order of the
// titles below.
enum ListChoice { kAccounts, kNames, kItems };
constexpr const char* kListChoices[] = {"Account List Lock", "Name List Lock", "Item List Lock"};

// Objects that the code reads, changes or reacts to have an id of their own; frames and fixed
// labels do without. The titles of the lock objects show the state in which nothing is held.
constexpr FormObjectDefinition kObjects[] = {
    {kUnnumberedObject, kFrame, "Contention Simulator Settings", FormPlace(15, 15, 160, 75)},
    {kHighLevelTestBox, kCheckBox, "High level lock test enabled", FormPlace(30, 30, 130, 12)},
    {kGlobalTestBox, kCheckBox, "Global lock test enabled", FormPlace(30, 45, 130, 12)},
    {kUnnumberedObject, kLabel, "Global lock retry cycle", FormPlace(30, 65, 100, 12)},
    {kRetryCycleField, kNumber, "", FormPlace(130, 65, 30, 15)},
    {kUnnumberedObject, kFrame, "Global Write Locks", FormPlace(200, 15, 245, 80)},
    {kGlobalLockText, kLabel, kGlobalLockNotHeld, FormPlace(215, 30, 150, 12)},
    {kGlobalLockButton, kButton, kAcquireGlobalLock, FormPlace(215, 65, 150, 15)},
    {kUnnumberedObject, kFrame, "Edlist locks", FormPlace(200, 200, 245, 60)},
    {kListLockText, kLabel, "No edlist lock held", FormPlace(215, 215, 215, 12)},
    {kListChoice, kPopUp, "", FormPlace(215, 230, 130, 15), kListChoices},
    {kListLockButton, kButton, kAcquireListLock, FormPlace(360, 230, 70, 15)},
    {kCloseButton, kButton, "Close", FormPlace(15, 255, 50, 15)},
};
constexpr FormDefinition kDefinition{FormSize(460, 285), kObjects, "Lock Contention Tools"};

// Null for anything but a choice.
EdListTag* ListOf(int16_t choice) {
  switch (choice) {
    case kAccounts: return GetAccntListPtr();
    case kNames: return GetNameListPtr();
    case kItems: return GetItemListPtr();
    default: return nullptr;
  }
}

// Writes to the same ini file that the switches are read from, so a box shows what was last
// stored. A failed write is reported to the form as E_FAIL.
HRESULT WriteSetting(const char* key, const char* value) {
  return _UtilWritePrivateProfileString(kSection, key, value, GetVXDataIniFileName()) ? S_OK : E_FAIL;
}

// The functions keep the pointer `key`, not its text, so it has to outlive the binder. Nothing is
// cached: each get reads the file again.
FOBinder<bool> SwitchBinder(const char* key) {
  return FOBinder<bool>(
      {.set = [key](bool on, const CBFunctor0&) { return WriteSetting(key, on ? "Y" : "N"); },
       .get = [key] { return ReadIniSwitch(kSection, key, GetVXDataIniFileName()); }});
}

HRESULT WriteRetryCycle(int32_t cycle, const CBFunctor0&) {
  // Values out of range are limited instead of refused: 0 is stored as 1, and 900 as 500.
  const int32_t limited = std::clamp(cycle, kShortestRetryCycle, kLongestRetryCycle);
  return WriteSetting(kGlobalLockRetryCycle, Util::Format("%d", limited).c_str());
}

}  // namespace

LockContentionToolsForm::LockContentionToolsForm() = default;
LockContentionToolsForm::~LockContentionToolsForm() = default;

void LockContentionToolsForm::DoModal() {
  const auto chooseList = [this](int16_t choice, const CBFunctor0&) {
    // While a list lock is held the choice stays as it is, so that it goes on naming the list that
    // is locked. The caller still gets S_OK.
    if (!m_listLock) m_chosenList = choice;
    return S_OK;
  };
  FOBinder<bool> highLevelTest = SwitchBinder(kHighLevelLockTest);
  FOBinder<bool> globalTest = SwitchBinder(kGlobalLockTest);
  FOBinder<int32_t> retryCycle({.set = WriteRetryCycle, .get = ReadRetryCycle});
  FOBinder<int16_t> list({.set = chooseList, .get = [this] { return m_chosenList; }});
  // The bindings point to binders in this stack frame, so FormWinCreate must not return before the
  // form is done with them.
  const FormBinding bindings[] = {{kHighLevelTestBox, &highLevelTest},
                                  {kGlobalTestBox, &globalTest},
                                  {kRetryCycleField, &retryCycle},
                                  {kListChoice, &list}};

  FormWinCreate({.module = GetToolsHInstance(),
                 .formId = kFormId,
                 .definition = &kDefinition,
                 .eventProc = OnEvent,
                 .refCon = reinterpret_cast<intptr_t>(this),
                 .bindings = bindings});
  // The form is gone by now, so the pointer is cleared before the locks are released. Releasing
  // them must not touch the controls.
  m_form = nullptr;
  ReleaseWhatIsHeld();
}

void LockContentionToolsForm::WarnLockCouldNotBeAcquired(const LockReturnInfoType* info) {
  // Only IN_USE comes with a holder to name. Any other status is logged without a message box.
  if (info->lockStatus != IN_USE) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "Panic!  Alert!!  DANGER!!! An unexpected error occured acquiring the lock.");
    return;
  }
  Util::TString holder;
  WhoHasTheLock(*info, holder);
  char text[1000];
  // A very long name is cut off to fit the buffer, which stays terminated.
  std::snprintf(text, sizeof text, "The lock could not be acquired.  It is held by user: %s", holder.c_str());
  MessageBoxA(nullptr, text, kBoxCaption, MB_TASKMODAL);
}

int32_t LockContentionToolsForm::OnEvent(FormWinTag* form, FormEvent event, FormObjTag*, int16_t objectId,
                                         intptr_t, intptr_t) {
  // This is the `this` that DoModal passed as refCon.
  auto* self = reinterpret_cast<LockContentionToolsForm*>(FormWinGetRefCon(form));
  if (!self) return 0;
  // Kept from the first event on, because UpdateControls needs the form when a button is pushed.
  if (event == kFormCreated) self->m_form = form;
  return event == kFormButtonPushed ? self->OnButton(objectId) : 0;
}

int32_t LockContentionToolsForm::OnButton(int16_t id) {
  switch (id) {
    case kGlobalLockButton: ToggleGlobalWriteLock(); break;
    case kListLockButton: ToggleListLock(); break;
    // Any other button, Close among them, gets 0 instead of kFormStaysOpen and leaves the titles
    // alone.
    default: return 0;
  }
  UpdateControls();
  return kFormStaysOpen;
}

void LockContentionToolsForm::ToggleGlobalWriteLock() {
  if (m_holdsGlobalWriteLock) {
    TransactionManager::ReleaseGlobalWriteLock();
    m_holdsGlobalWriteLock = false;
    return;
  }
  LockReturnInfoType info;
  TransactionManager::AcquireGlobalWriteLock(&info);
  // Set from the status reported, so a refused request leaves the flag false and the next push
  // tries again instead of releasing.
  m_holdsGlobalWriteLock = info.lockStatus == RECORD_LOCKED;
  if (!m_holdsGlobalWriteLock) WarnLockCouldNotBeAcquired(&info);
}

void LockContentionToolsForm::ToggleListLock() {
  if (m_listLock) {
    // Resetting the pointer gives up the lock; the pointer itself is the record that one is held.
    m_listLock.reset();
    return;
  }
  LockReturnInfoType info;
  if (EdListTag* list = ListOf(m_chosenList)) m_listLock.reset(EdListLock::AcquireLock(&info, list));
  if (!m_listLock) WarnLockCouldNotBeAcquired(&info);
}

// Works out every title from the two held states, so it can run after any toggle. It is not needed
// when the form opens, as the titles in kObjects already fit. The pop-up is disabled while a list
// is locked, in keeping with the refusal in chooseList.
void LockContentionToolsForm::UpdateControls() {
  FormWinSetObjTitle(m_form, kGlobalLockText,
                     m_holdsGlobalWriteLock ? "Global Write Lock HELD" : kGlobalLockNotHeld);
  FormWinSetObjTitle(m_form, kGlobalLockButton,
                     m_holdsGlobalWriteLock ? "Release Global Write Lock" : kAcquireGlobalLock);
  FormWinSetObjTitle(m_form, kListLockButton, m_listLock ? "Release" : kAcquireListLock);
  (m_listLock ? FormWinDisableObj : FormWinEnableObj)(m_form, kListChoice);
}

void LockContentionToolsForm::ReleaseWhatIsHeld() {
  // Without this the message would appear on every close, even when nothing was released.
  if (!m_holdsGlobalWriteLock && !m_listLock) return;
  // The test is essential: a toggle without the lock held would acquire it instead.
  if (m_holdsGlobalWriteLock) ToggleGlobalWriteLock();
  m_listLock.reset();
  MessageBoxA(nullptr,
              "Global locks you acquired were released so that the Contention Tools window could be closed",
              kBoxCaption, MB_TASKMODAL);
}
