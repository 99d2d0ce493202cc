// The platform's own files are runs of fields, each a 32-bit length and its bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

inline void PutField(std::string& file, std::string_view field) {
  const auto length = static_cast<uint32_t>(field.size());
  file.append(reinterpret_cast<const char*>(&length), sizeof length).append(field);
}

// Takes a field off the front of `file`; none when what is left is not a whole one.
inline std::optional<std::string> TakeField(std::string_view& file) {
  uint32_t length = 0;
  if (file.size() < sizeof length) return std::nullopt;
  std::memcpy(&length, file.data(), sizeof length);
  if (file.size() - sizeof length < length) return std::nullopt;
  std::string field(file.substr(sizeof length, length));
  file.remove_prefix(sizeof length + length);
  return field;
}

}  // namespace Platform
