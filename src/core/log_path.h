// Where the application's diagnostic log is.
#pragma once

#include "vxbasekit/tstring.h"

// The shared log while multi-user logging is on and the data ini file names one, and otherwise "VXWIN.LOG"
// in the start-up folder. The user is told, once, when the name is missing.
Util::TString DiagnosticLogPath();
