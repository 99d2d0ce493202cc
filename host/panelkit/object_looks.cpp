#include "panelkit/form_object.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/imports/panelkit_objects.h"

Host::FormObjectLook& Host::LookOf(FormObjTag* object) { return object->look; }

void FormObjSetColor(FormObjTag* object, const GlueColorTag* text, MonoColorType textMono,
                     const GlueColorTag* background, MonoColorType backgroundMono) {
  if (!object) return;
  // Objects share a handful of colours, so each gets one id that stays.
  const auto idOf = [](GlueColorTag color, MonoColorType mono) {
    const ColorId found = FindVeskColor(color, mono);
    return found != kColorDefault ? found : CreateVeskColor(color, mono);
  };
  if (text) object->look.text = idOf(*text, textMono);
  if (background) object->look.background = idOf(*background, backgroundMono);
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
