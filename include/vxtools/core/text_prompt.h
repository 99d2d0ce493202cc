// Asking the user for one line of text.
//
// The form is kTextPromptForm (4000) of the host's main module, and its objects are named in
// core/imports/panelkit_forms.h: the title once more in kTextPromptLabel (4001), the text in the field
// kTextPromptText (4002), and the buttons kFormOkButton (51) and kFormCancelButton (52). With the reference
// host, a form handler (vxhost/forms.h) answers it as a user would:
//
//   Host::SetFormHandler([](HWND form) {
//     Host::EnterText(form, kTextPromptText, "Savings");
//     Host::Click(form, kFormOkButton);
//   });
#pragma once

#include "vxplatform/types.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/export.h"

// Lets the user edit `text`, which has room for `maxLength` characters and a NUL, under the title that is
// entry `titleIndex` of the host's string list kPromptTitleList. The form shows at most the first `maxLength`
// characters, and what the user confirms is cut to as many.
//
// True when the user confirmed: `text` then holds what the form held. False, with `text` as it was, when the
// user cancelled or closed the form, when the application quit while it was up, when no form could be shown,
// when there was no memory for the copy that the user edits, and when `maxLength` is negative.
//
// The third argument is not read; it stays for the callers that pass it.
VXTOOLS_API bool GetString(char* text, int16_t titleIndex, int16_t, int16_t maxLength, HWND owner);
