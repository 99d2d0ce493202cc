#pragma once

#include "vxplatform/types.h"

namespace Platform {

// What DefWindowProcA does with the messages of painting.h. Any other gets 0.
LRESULT PaintByDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Platform
