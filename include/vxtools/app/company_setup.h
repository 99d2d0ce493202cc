// Changes to the open company file as a whole.
#pragma once

#include "vxtools/export.h"

// The next two prepare a file to be shipped with the product. Unless one is open in single-user mode they log
// a failed check and do nothing.

// Makes the file a template for new companies: its history and one-time messages are forgotten, and its
// document numbers start afresh. The preferences are changed but not yet written.
VXTOOLS_API void SetAsTemplateFile();

// Makes the file a sample company, without its history and window positions, or an ordinary one again, and
// writes the preferences. Unless `quiet`, the user is told which it is now.
VXTOOLS_API void ToggleAsSampleFile(bool quiet);

// Has every custom form style follow the sales-tax preference. Without the extended tax model, only turning
// the tax off reaches them.
VXTOOLS_API void SetTaxesForCustomizedForms();
