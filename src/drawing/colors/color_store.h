// What the two stores of colours have in common. vxtools/drawing/colors.h describes how they differ.
#pragma once

#include <limits>
#include <optional>

#include "vxplatform/graphics/objects.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"

inline constexpr int kLastColorId = std::numeric_limits<ColorId>::max();

// Plain data, so that a store may move it as bytes. The store deletes the objects.
struct ColorRecord {
  void DeleteBrush();
  void DeletePen();

  // Also deletes the brush and the pen, which have the old colour.
  void SetColor(GlueColorTag newColor);

  // Deletes every object and starts afresh: as a pattern if there is a `newPattern`.
  void Reset(GlueColorTag newColor = {}, HBITMAP newPattern = nullptr);

  GlueColorTag color = {};  // For a pattern, its average once that is known.
  MonoColorType mono = MONO_BLACK;
  HBRUSH brush = nullptr;  // This and the pen are made on first use.
  HPEN pen = nullptr;
  HBITMAP hPattern = nullptr;
  bool isPattern = false;
  bool patternColorKnown = false;
};

// Says which pattern a bitmap shows.
struct PatternKey {
  HINSTANCE module;
  int16_t key1, key2;
  friend auto operator<=>(const PatternKey&, const PatternKey&) = default;
};

// No function takes a negative id.
class ColorStore {
 public:
  virtual ~ColorStore() = default;

  // Null when `id` names nothing. The record may move at the next addition.
  virtual ColorRecord* GetColorRecord(ColorId id) = 0;

  virtual ColorId AddColor(GlueColorTag color, MonoColorType mono) = 0;
  virtual ColorId AddPattern(HBITMAP bitmap, const PatternKey& key) = 0;
  virtual ColorId Duplicate(ColorId id) = 0;
  virtual ColorId Change(ColorId id, GlueColorTag color, MonoColorType mono) = 0;
  virtual void Destroy(ColorId id) = 0;

  // Without `mono`, any mono type will do.
  virtual ColorId FindColor(GlueColorTag color, std::optional<MonoColorType> mono) = 0;

  // Whether the colour is as it was when this was last asked.
  virtual bool IsUnchanged(ColorId id) = 0;

  // Gives a well-known id a new look, and takes `pattern`, which may be null.
  virtual void ResetWellKnownColor(ColorId id, GlueColorTag color, HBITMAP pattern) = 0;

  // Gives one a colour that was worked out from others.
  virtual void AdjustWellKnownColor(ColorId id, GlueColorTag color) = 0;

  // Records the average colour of a pattern, or that it could not be measured.
  virtual void SetColorForPattern(ColorId id, std::optional<GlueColorTag> color) = 0;

  // For the start and the end of the module.
  virtual void Clear() = 0;
};

ColorStore& ClassicColors();
ColorStore& ManagedColors();

// The store of this process.
ColorStore& Colors();

// The colour that an id shows: for a pattern, about its average.
GlueColorTag GetResolvedColor(ColorId id);

// The lowest id with this colour, whatever its mono type; 0 when there is none.
ColorId FindExactColorId(GlueColorTag color);

inline GlueColorTag ToGlueColor(COLORREF color) {
  return MakeGlueColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
