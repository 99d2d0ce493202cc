// How the locale functions answer: a text into the caller's buffer, or 0 and a reason.
#pragma once

#include <cstring>
#include <string_view>

#include "vxplatform/errors.h"

namespace Platform {

inline int FailWith(DWORD error) {
  SetLastError(error);
  return 0;
}

// With `size` 0, the room that `text` needs with its NUL. Otherwise that room, once the text is in `out`;
// or 0 and ERROR_INSUFFICIENT_BUFFER when it does not fit, `out` is null, or `size` is negative.
inline int HandOutText(std::string_view text, char* out, int size) {
  const int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (size < needed || !out) return FailWith(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return needed;
}

}  // namespace Platform
