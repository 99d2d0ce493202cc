// What Viewkit knows of how the application should look.
#pragma once

#include "vxplatform/graphics/handles.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"
#include "vxtools/export.h"

// The colours and patterns that the user has chosen in place of the system's.
class VXTOOLS_IMPORT VXScheme {
 public:
  static const VXScheme& GetCurrentDesktopScheme();

  // A new bitmap, which the caller owns; null when the id has no pattern.
  HBITMAP GetPattern(ColorId id) const;

  // False, with `color` untouched, when the scheme leaves the id alone.
  bool GetRGBColor(ColorId id, GlueColorTag* color) const;
};

// Named conditions on which menus and forms depend.
class VXTOOLS_IMPORT AConstrictorManager {
 public:
  // Answers the handle of the condition, which is the same each time for one name. It starts out false.
  int RegisterCondition(const char* name);
  void SetCondition(int handle, bool holds);
};

VXTOOLS_IMPORT AConstrictorManager& GetVXConstrictorManager();

struct VisualTheme;

class VXTOOLS_IMPORT VXXPThemeAPI {
 public:
  static VXXPThemeAPI& GetInstance();

  // As DrawTextW, in the look that the theme has for the part in that state.
  HRESULT DrawThemeText(const VisualTheme* theme, HDC dc, int partId, int stateId, const wchar_t* text,
                        int length, DWORD format, DWORD reserved, const RECT* rect);
};

// Each reaches the window first, and then all that lie inside it.
VXTOOLS_IMPORT void TellWindowAndChildren(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VXTOOLS_IMPORT void InvalWindowAndChildren(HWND window);
