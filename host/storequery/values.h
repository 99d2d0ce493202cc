// The types of the query engine's fields, and the texts in which their values come and go.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Storequery {

// What SQL holds for each.
enum class FieldType : uint8_t {
  kInteger,
  kText,     // The empty text is no value.
  kDate,     // DateType32::Get; 0 is no value.
  kDecimal,  // Hundred-thousandths, or kAmountInError.
};

inline constexpr int64_t kAmountInError = INT64_MAX;

// A value to bind; std::monostate is no value.
using Value = std::variant<std::monostate, int64_t, std::string>;

// Nothing when `text` is not of that type.
std::optional<Value> ParseValue(FieldType type, std::string_view text);

using NumberText = std::array<char, 32>;

// Writes a value that is not a text, and answers the start of `text`.
const char* FormatValue(FieldType type, int64_t value, NumberText& text);

}  // namespace Storequery
