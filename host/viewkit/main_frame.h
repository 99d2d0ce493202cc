// The application's main frame, and the modules that want to hear of it and of idle time.
#pragma once

#include "vxplatform/desktop/window.h"

namespace Viewkit {

// Makes the frame and the window inside it that holds the forms, and tells Runframe and the modules.
void CreateMainFrame(Platform::WindowProcedure procedure);
void DestroyMainFrame();

// One idle pass of every module. True when any of them wants another.
bool GiveIdleTime(int32_t count);

}  // namespace Viewkit
