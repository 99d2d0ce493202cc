// How the reference host makes the application look: the user's colour scheme, visual themes, and the colours
// of form objects.
#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "vxhost/export.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"

struct FormObjTag;

// An HTHEME is the address of one of these, which the application owns.
struct VisualTheme {
  // By part and state. Any other text has the device's colour.
  std::map<std::pair<int, int>, COLORREF> textColors;
};

namespace Host {

// The desktop scheme starts out empty. A change shows at the next ColorMgrUpdateColors, and only for the
// colours that follow the system's. The pattern is a packed DIB, which is copied; it wins over a colour.
VXHOST_API void SetSchemeColor(ColorId id, GlueColorTag color);
VXHOST_API void SetSchemePattern(ColorId id, std::string_view packedDib);
VXHOST_API void ClearScheme();

// False for a condition that nobody has registered.
VXHOST_API bool ConditionHolds(std::string_view name);

struct FormObjectLook {
  GlueColorTag text = {};
  MonoColorType textMono = MONO_BLACK;
  ColorId background = kColorNone;
  bool reversesSign = false;  // Of the amounts that it shows.
};

VXHOST_API FormObjectLook& LookOf(FormObjTag* object);

}  // namespace Host
