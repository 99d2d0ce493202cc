// A developer's form for making others meet contention. It edits the settings of ContentionSimulator, and
// takes and gives back by hand the real global write lock and the lock of the accounts, the names or the
// items.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/export.h"
#include "vxtools/locks/list_lock.h"

class VXTOOLS_API LockContentionToolsForm {
 public:
  static constexpr int16_t kFormId = 4002;

  enum Object : int16_t {
    kCloseButton = 60,
    kHighLevelTestBox = 100,
    kGlobalTestBox = 101,
    kRetryCycleField = 102,  // Kept from 1 to 500.
    kGlobalLockText = 105,
    kGlobalLockButton = 106,
    kListLockText = 107,
    kListChoice = 108,
    kListLockButton = 109,
  };

  LockContentionToolsForm();
  ~LockContentionToolsForm();

  // Runs the form until it is closed. Locks that it then holds are released, and the developer is told so.
  void DoModal();

  // Names the holder of a lock that is in use. Any other refusal is only logged.
  static void WarnLockCouldNotBeAcquired(const LockReturnInfoType* info);

 private:
  static int32_t OnEvent(FormWinTag* form, FormEvent event, FormObjTag* object, int16_t objectId,
                         intptr_t value1, intptr_t value2);
  int32_t OnButton(int16_t id);

  void ToggleGlobalWriteLock();
  void ToggleListLock();
  void UpdateControls();
  void ReleaseWhatIsHeld();

  FormWinTag* m_form = nullptr;
  bool m_holdsGlobalWriteLock = false;
  int16_t m_chosenList = 0;
  LockPtr<EdListLock> m_listLock;
};
