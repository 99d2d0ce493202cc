// The names and numbers of which addresses are made.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

inline bool IsNullOrEmpty(const char* text) { return !text || !*text; }

// The decimal number, perhaps signed, that `text` starts with after any blanks, or 0. One that is too large
// stops at the limit: wrapped, it could turn into a valid version.
inline int LeadingInteger(const char* text) {
  return static_cast<int>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

// "9.0", "27.0".
inline std::string VersionText(int version) { return std::to_string(version) + ".0"; }
