// Panelkit's forms: windows of numbered objects, built from a module's form definitions.
#pragma once

#include <span>
#include <variant>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// A running form, the manager of its objects, and one of those. All are Panelkit's, and last until the form's
// kFormDestroyed event.
struct FormWinTag;
struct FormMgrTag;
struct FormObjTag;

class FOBinderVoidStar;
struct FormDefinition;

enum FormEvent : int16_t {
  kFormCreated = 0,            // The objects exist, and nothing shows yet.
  kFormKeyPressed = 5,         // `value1` is the key that an object got.
  kFormButtonPushed = 13,      // The form ends with the button's id, unless the answer is kFormStaysOpen.
  kFormSelectionChanged = 15,  // The user chose another row of a list.
  kFormDestroyed = 29,
  kFormLoading = 34,     // Follows kFormCreated. The objects are about to read their bindings.
  kFormEnterTyped = 59,  // The OK button is pushed, unless the answer is kFormIgnoresEnter.
};

inline constexpr int32_t kFormStaysOpen = 0xFFFF;
inline constexpr int32_t kFormIgnoresEnter = -1;

// What a form ends with.
inline constexpr int16_t kFormOkButton = 51;
inline constexpr int16_t kFormCancelButton = 52;

// The main module's form for one line of text, and its objects.
inline constexpr int16_t kTextPromptForm = 4000;
inline constexpr int16_t kTextPromptLabel = 4001;
inline constexpr int16_t kTextPromptText = 4002;

// Answers 0 for an event that it does not handle. `object` is null for an event of the whole form.
using FormEventProc = int32_t (*)(FormWinTag* form, FormEvent event, FormObjTag* object, int16_t objectId,
                                  intptr_t value1, intptr_t value2);

// Ties an object to something of the caller's, which must last until the form's kFormDestroyed event:
//
//   a terminated text   The object starts with it, and gives back as much as fits when the form ends, however
//                       it ends.
//   a binder            The object shows what it gets, and hands it each change at once.
//   a row number        A tab list's selection, or -1.
struct FormBinding {
  int16_t objectId;
  std::variant<std::span<char>, FOBinderVoidStar*, int32_t*> source;
};

struct FormRequest {
  HINSTANCE module = nullptr;
  int16_t formId = 0;
  const FormDefinition* definition = nullptr;  // Not needed for the main module's forms. It is not copied.
  HWND owner = nullptr;
  FormEventProc eventProc = nullptr;
  intptr_t refCon = 0;
  std::span<const FormBinding> bindings;
};

// Runs a form until it ends, and answers the id of the button that ended it; 0 when it could not be made.
VXTOOLS_IMPORT int16_t FormWinCreate(const FormRequest& request);

// Makes a form that lives on beside its caller, and appears with the first ChooseWindow. Null when it could
// not be made, and then no event has been sent. Forms that are still open end when the application's modules
// stop. Its event procedure must not close it before this returns.
VXTOOLS_IMPORT FormWinTag* FormWinCreateModeless(const FormRequest& request);

// Whether the form is still open. Closing one that is not does nothing.
VXTOOLS_IMPORT bool FormWinIsValid(const FormWinTag* form);
VXTOOLS_IMPORT void FormWinClose(FormWinTag* form);

enum OurWindowKind : int16_t { kFormWindow = 10 };

// The oldest open window of that kind and id, or null.
VXTOOLS_IMPORT HWND FindOurWindow(OurWindowKind kind, int16_t id, HINSTANCE module);

// Shows a window and brings it to the front. The user may have closed it by the time this returns.
VXTOOLS_IMPORT void ChooseWindow(HWND window);

VXTOOLS_IMPORT HWND FormWinGetWindow(FormWinTag* form);
VXTOOLS_IMPORT intptr_t FormWinGetRefCon(FormWinTag* form);
VXTOOLS_IMPORT void FormWinSetTitle(FormWinTag* form, const char* title);
VXTOOLS_IMPORT void FormWinSetObjTitle(FormWinTag* form, int16_t objectId, const char* title);

VXTOOLS_IMPORT bool ButtonGetCheck(HWND button);

// ---- Objects. An id that the form lacks gives null, and whatever is asked of it or of null is ignored.

VXTOOLS_IMPORT FormMgrTag* FormWinGetMgrHandle(FormWinTag* form);
VXTOOLS_IMPORT FormObjTag* FormWinGetObjHandle(FormWinTag* form, int16_t objectId);
VXTOOLS_IMPORT FormObjTag* FormMgrGetObjHandle(FormMgrTag* manager, int16_t objectId);

// In the form's client coordinates.
VXTOOLS_IMPORT RECT FormMgrGetObjRect(FormMgrTag* manager, int16_t objectId);
VXTOOLS_IMPORT void FormMgrPositionObj(FormMgrTag* manager, int16_t objectId, const RECT& rect, bool redraw);

// The object reads its binder, or its rows, again.
VXTOOLS_IMPORT void FormWinRefreshObj(FormWinTag* form, int16_t objectId);
VXTOOLS_IMPORT void FormWinShowObj(FormWinTag* form, int16_t objectId);
VXTOOLS_IMPORT void FormWinHideObj(FormWinTag* form, int16_t objectId);
VXTOOLS_IMPORT void FormWinEnableObj(FormWinTag* form, int16_t objectId);
VXTOOLS_IMPORT void FormWinDisableObj(FormWinTag* form, int16_t objectId);

// An object that a tab shows is visible while that tab is the selected one of its set. At first that is 0.
VXTOOLS_IMPORT void FOTabShowObj(FormObjTag* tabSet, int16_t tab, int16_t objectId);
VXTOOLS_IMPORT void FOTabHideObj(FormObjTag* tabSet, int16_t tab, int16_t objectId);
VXTOOLS_IMPORT void FOTabSelect(FormObjTag* tabSet, int16_t tab);

// A cleared flag takes effect with the object's next kFormObjFlagsChanged.
inline constexpr uint32_t kFormObjDisabled = 0x80;
VXTOOLS_IMPORT void FormObjClearFlags(FormObjTag* object, uint32_t flags);

enum FormObjMessage : int16_t {
  kFormObjSetText = 16,       // `value1` is the text.
  kFormObjFlagsChanged = 20,  // `value2` says whether to redraw.
};

// Calls the object's procedure.
VXTOOLS_IMPORT void FormObjSend(FormObjTag* object, FormObjMessage message, intptr_t value1, intptr_t value2);
