// Viewkit's help in placing dialogs and their controls.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Moves a control by so many pixels. A dialog without that control is left alone.
VXTOOLS_IMPORT void MoveWinDlgChildControl(HWND dialog, int controlId, int dx, int dy);

// Replaces a screen rectangle by that of the monitor that holds it, or by that monitor's work area.
VXTOOLS_IMPORT void ScreenRectToMonitorRect(RECT* rect, bool workAreaOnly);
