// The main module's icons and bitmaps.
#pragma once

#include "vxplatform/types.h"

namespace Hostshell {

void AddPictures(HINSTANCE module);

}  // namespace Hostshell
