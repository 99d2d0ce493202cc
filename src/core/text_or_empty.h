// For the text arguments where a null pointer means the empty text.
#pragma once

#include <string_view>

// The view is followed by a terminator.
constexpr std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }
