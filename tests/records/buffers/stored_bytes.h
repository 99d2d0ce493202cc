// Plays the database's part against a record buffer, with stored bytes written as hexadecimal.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "vxtools/records/buffers/db_buf.h"

inline std::string Hex(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) text += fmt::format("{}{:02X}", text.empty() ? "" : " ", uint8_t(byte));
  return text;
}

inline std::string Unhex(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); at += 3) {
    bytes += static_cast<char>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16));
  }
  return bytes;
}

inline constexpr char kRefused[] = "refused";

// What a write of `count` records (0: the plain write) would store, or kRefused.
inline std::string Stored(DBBuf& buffer, bool flip = false, int16_t count = 0) {
  int16_t size = 0;
  const void* area = count > 0 ? buffer.GetArrayFlippedWriteBufferPtr(flip, &size, count)
                               : buffer.GetFlippedWriteBufferPtr(flip, &size);
  const std::string bytes = size < 0 ? kRefused : std::string(std::string_view((const char*)area, size));
  buffer.ReleaseFlippedWriteBufferPtr(flip);
  return bytes;
}

// Puts as much of `bytes` as fits into the read area, and answers how much that is.
inline int16_t Deliver(DBBuf& buffer, std::string_view bytes) {
  int16_t room = 0;
  auto* area = static_cast<char*>(buffer.GetReadBufferPtr(&room));
  return static_cast<int16_t>(bytes.copy(area, room));
}

inline bool Load(DBBuf& buffer, std::string_view bytes, bool flip = false) {
  return buffer.ReleaseAndFlipReadBufferPtr(flip, Deliver(buffer, bytes));
}
