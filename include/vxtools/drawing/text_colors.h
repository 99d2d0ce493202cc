// Keeping text readable whatever colours the user has chosen.
//
// In the standard scheme, with black text and grey button faces, callers get the colours that they ask for.
// In any other, a colour that is about as bright as its background gives way to black or white.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"
#include "vxtools/export.h"

class BalType;
class GDrawDeviceType;
struct FormObjTag;

// `text` if it can be read on `background`, and otherwise an id that can; in every scheme. Two colours that
// are both a caller's own are taken to be meant, unless the text is pure black or white.
VXTOOLS_API int ColorOfText(int background, int text);

// Red for an amount that is not positive, and otherwise a readable form of the default text colour; in every
// scheme. The other way round for an object that shows amounts with their signs reversed.
VXTOOLS_API void SetColorForBalance(FormObjTag* object, const BalType& amount);

VXTOOLS_API void SetFormTextColor(FormObjTag* object, int id);
VXTOOLS_API void SetFormTextColor(FormObjTag* object, GlueColorTag color);  // Adapted only if an id has it.

// Makes the device's foreground a form of `id` that can be read on what is already drawn in `rect`. Answers
// what SetFG answers: the foreground that it replaced.
VXTOOLS_API int SetTextColorForUnknownBackground(GDrawDeviceType* device, const RECT* rect, int id);
