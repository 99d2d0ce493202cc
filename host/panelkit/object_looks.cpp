#include "panelkit/form_object.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/imports/panelkit_objects.h"

Host::FormObjectLook& Host::LookOf(FormObjTag* object) { return object->look; }

void FormObjSetColor(FormObjTag* object, const GlueColorTag* text, MonoColorType textMono,
                     const GlueColorTag* background, MonoColorType backgroundMono) {
  if (!object) return;
  Host::FormObjectLook& look = object->look;
  if (text) {
    look.text = *text;
    look.textMono = textMono;
  }
  if (background) {
    // Objects share a handful of backgrounds, so each gets one id that stays.
    const ColorId found = FindVeskColor(*background, backgroundMono);
    look.background = found != kColorDefault ? found : CreateVeskColor(*background, backgroundMono);
  }
}

ColorId FormObjGetBackground(const FormObjTag* object) {
  return object ? object->look.background : ColorId{kColorNone};
}

uint32_t FormObjGetAmountFlags(const FormObjTag* object) {
  return object && object->look.reversesSign ? kAmountSignReversed : 0;
}

int FormPosition2PixelH(int position, bool bold) {
  constexpr int kUnitsPerCharacter = 4;
  return position * (bold ? GetFontMetricsBold() : GetFontMetricsPlain()).averageWidth / kUnitsPerCharacter;
}
