// The application's standard fonts, and others on request.
//
// Heights are given in points and measure the whole character cell. Every font belongs to the colour manager
// and lasts until ColorMgrTermMod, except those from GDrawCreateFont. For the user-interface thread only.
#pragma once

#include "vxplatform/graphics/objects.h"
#include "vxtools/export.h"

// The standard fonts are Arial at this size, or the system's own when the Lumatoggle font is off. They exist
// from ColorMgrInitMod on, and ColorMgrUpdateColors may replace them.
enum LumatoggleFontSize : int { kSystemFontSize = -1, kLumatoggleFontSize = 11 };

VXTOOLS_API HFONT GetVeskFontPlain();
VXTOOLS_API HFONT GDrawDefaultFont();  // The same.
VXTOOLS_API HFONT GetVeskFontBold();
VXTOOLS_API HFONT GetVeskFontItalic();
VXTOOLS_API HFONT GetVeskFontUnderline();
VXTOOLS_API HFONT GetVeskFontButtons(int bold);

VXTOOLS_API const char* GetDefFontName();
VXTOOLS_API bool IsVXUsingTrueTypeFont();
VXTOOLS_API bool IsSystemFontSizeLarge();  // More than 96 pixels an inch.

// In pixels.
struct FontMetricsTag {
  int16_t height;
  int16_t ascent;
  int16_t descent;
  int16_t externalLeading;
  int16_t averageWidth;  // Measured on sample texts when the font's own figure is under half its maximum.
  int16_t maxWidth;
};

VXTOOLS_API FontMetricsTag& GetFontMetricsPlain();
VXTOOLS_API FontMetricsTag& GetFontMetricsBold();
VXTOOLS_API FontMetricsTag& GetFontMetricsButtons();

enum LumatoggleFontStyle : int {
  kFontPlain = 0,
  kFontItalic = 1,
  kFontUnderline = 2,
  kFontItalicUnderline = 3
};

// Arial at any size, or the system's font for kSystemFontSize. Equal requests get the same font, and one that
// cannot be met gets a stock font.
VXTOOLS_API HFONT GlueGetFont(LumatoggleFontSize size, int weight, LumatoggleFontStyle style);

// The next two set the quality of `description` to PROOF_QUALITY, and answer null on failure.

// A font for the caller to delete.
VXTOOLS_API HFONT GDrawCreateFont(LOGFONTA* description);

// Made once for each description, byte for byte, together with a bold twin.
VXTOOLS_API HFONT CreateCustomFont(LOGFONTA* description);

// The bold twin of a custom font, and the standard bold font for any other.
VXTOOLS_API HFONT GetCustomBoldFont(HFONT font);
