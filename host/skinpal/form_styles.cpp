#include "vxhost/form_styles.h"

std::vector<std::optional<FormStylePictures>>& Host::CustomStylePictures() {
  static std::vector<std::optional<FormStylePictures>> styles;
  return styles;
}

int32_t GetCustomStyleCount() { return static_cast<int32_t>(Host::CustomStylePictures().size()); }

std::optional<FormStylePictures> ReadCustomStylePictures(int32_t index) {
  return index >= 0 && index < GetCustomStyleCount() ? Host::CustomStylePictures()[index] : std::nullopt;
}
