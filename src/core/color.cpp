#include "vxtools/core/color.h"

void GlueColorRefToColor(COLORREF colorRef, GlueColorTag* color) {
  *color = MakeGlueColor(colorRef & 0xFF, colorRef >> 8 & 0xFF, colorRef >> 16 & 0xFF);
}
