// Starting and stopping the well-known colours and the standard fonts, and keeping them in step with the
// system.
#pragma once

#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// Call once, before any colour is created or any device made. It also tells Viewkit whether the conditions
// "LargeFonts", "ScreenWidthGE800", "ScreenWidthGE1024" and "LowResolution" hold.
VXTOOLS_API void ColorMgrInitMod();

// Frees the fonts, the merged palette and the classic store. The managed store lasts as long as the process.
VXTOOLS_API void ColorMgrTermMod();

// Call whenever the system's colours, the theme or the desktop scheme have changed. Brushes and pens of the
// colours that follow them are deleted.
VXTOOLS_API void ColorMgrUpdateColors();

// Sent by ColorMgrUpdateColors once the colours and fonts are up to date, and before the palette is.
struct CNotifyColorAndFontChange : Notification<CNotifyColorAndFontChange> {};
