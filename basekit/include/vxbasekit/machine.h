// The machine that the application runs on.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxplatform/process.h"

namespace Util {

inline TString GetMachineName() { return Platform::ComputerName(); }

}  // namespace Util
