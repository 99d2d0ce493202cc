// Panelkit's forms: windows of numbered objects, built from a module's form definitions.
#pragma once

#include <span>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// A running form and one of its objects. Both are Panelkit's, and last until the form's kFormDestroyed event.
struct FormWinTag;
struct FormObjTag;

enum FormEvent : int16_t {
  kFormCreated = 0,        // The objects exist, and nothing shows yet.
  kFormButtonPushed = 13,  // The form ends with the button's id, unless the answer is kFormStaysOpen.
  kFormDestroyed = 29,
};

inline constexpr int32_t kFormStaysOpen = 0xFFFF;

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

// Ties an object to a terminated text: the object starts with it, and gives back as much as fits when the
// form ends, however it ends.
struct FormBinding {
  int16_t objectId;
  std::span<char> text;
};

struct FormRequest {
  HINSTANCE module = nullptr;
  int16_t formId = 0;
  HWND owner = nullptr;
  FormEventProc eventProc = nullptr;
  intptr_t refCon = 0;
  std::span<const FormBinding> bindings;
};

// Runs a form until it ends, and answers the id of the button that ended it; 0 when it could not be made.
VXTOOLS_IMPORT int16_t FormWinCreate(const FormRequest& request);

VXTOOLS_IMPORT intptr_t FormWinGetRefCon(FormWinTag* form);
VXTOOLS_IMPORT void FormWinSetTitle(FormWinTag* form, const char* title);
VXTOOLS_IMPORT void FormWinSetObjTitle(FormWinTag* form, int16_t objectId, const char* title);

VXTOOLS_IMPORT bool ButtonGetCheck(HWND button);
