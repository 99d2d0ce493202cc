// What a form looks like. A module keeps the definitions of its forms as constant tables.
#pragma once

#include <span>

#include "vxplatform/types.h"

// With the type of binder that each takes.
enum class FormObjectKind {
  kLabel,     // Util::TString
  kEdit,      // Util::TString
  kNumber,    // int32_t
  kCheckBox,  // bool
  kPopUp,     // int16_t: the place of the choice, from 0.
  kButton,
  kFrame,
  kTabList,
  kTabSet,
};

// The id of objects that nobody addresses.
inline constexpr int16_t kUnnumberedObject = 0;

struct FormObjectDefinition {
  int16_t id;
  FormObjectKind kind;
  const char* caption;
  RECT rect;
  std::span<const char* const> items = {};  // A pop-up's choices, or the titles of a tab list's columns.
};

struct FormDefinition {
  SIZE size;
  std::span<const FormObjectDefinition> objects;
  const char* title = "";
};

// From form units to pixels. The standard font's average character, 6 by 13 pixels, is 4 by 8 units.
constexpr SIZE FormSize(int width, int height) { return {width * 6 / 4, height * 13 / 8}; }

constexpr RECT FormPlace(int x, int y, int width, int height) {
  const SIZE start = FormSize(x, y);
  const SIZE end = FormSize(x + width, y + height);
  return {start.cx, start.cy, end.cx, end.cy};
}
