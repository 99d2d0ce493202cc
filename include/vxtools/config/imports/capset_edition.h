// Capset's word on the edition.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

namespace Capset {

// The code name of the edition that the application behaves as, which need not be the one that was installed.
VXTOOLS_IMPORT Util::TString GetFlavor();

}  // namespace Capset
