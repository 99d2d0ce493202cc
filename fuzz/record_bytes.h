// Reads and writes through a record buffer, as the database makes them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "vxtools/records/buffers/db_buf.h"

// Takes as much of `stored` as the buffer has room for.
inline bool Load(DBBuf& buffer, std::string_view stored, bool flip) {
  int16_t room = 0;
  auto* area = static_cast<char*>(buffer.GetReadBufferPtr(&room));
  return buffer.ReleaseAndFlipReadBufferPtr(flip, static_cast<int16_t>(stored.copy(area, room)));
}

// Empty when the write is refused.
inline std::string Stored(DBBuf& buffer, bool flip) {
  int16_t size = 0;
  const auto* area = static_cast<const char*>(buffer.GetFlippedWriteBufferPtr(flip, &size));
  const std::string stored(area, area + std::max<int16_t>(size, 0));
  buffer.ReleaseFlippedWriteBufferPtr(flip);
  return stored;
}
