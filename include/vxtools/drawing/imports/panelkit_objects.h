// How the objects of Panelkit's forms look.
#pragma once

#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"
#include "vxtools/export.h"

struct FormObjTag;

// Gives an object colours for its text and its background. A null one stays as it is.
VXTOOLS_IMPORT void FormObjSetColor(FormObjTag* object, const GlueColorTag* text, MonoColorType textMono,
                                    const GlueColorTag* background, MonoColorType backgroundMono);

// kColorNone for an object that has no background of its own.
VXTOOLS_IMPORT ColorId FormObjGetBackground(const FormObjTag* object);

// How an object shows amounts.
inline constexpr uint32_t kAmountSignReversed = 4;
VXTOOLS_IMPORT uint32_t FormObjGetAmountFlags(const FormObjTag* object);

// From a form's horizontal units to pixels. A unit is a quarter of the average character of the plain font,
// or of the bold one.
VXTOOLS_IMPORT int FormPosition2PixelH(int position, bool bold);
