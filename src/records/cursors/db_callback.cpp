#include "vxtools/records/cursors/db_callback.h"

namespace {

// Part of the stored format: see docs/formats.md.
constexpr uint8_t KeyByte(int position) {
  return static_cast<uint8_t>(0x5A + 167 * position + position / 256);
}

// Doing it twice gives the original back.
bool Scramble(void* data, int16_t size) {
  auto* bytes = static_cast<uint8_t*>(data);
  for (int i = 0; i < size; ++i) bytes[i] ^= KeyByte(i);
  return true;
}

}  // namespace

DBCallback::~DBCallback() = default;

bool CTxnCallback::BeforeWrite(void* data, int16_t size) { return Scramble(data, size); }
bool CTxnCallback::AfterRead(void* data, int16_t size) { return Scramble(data, size); }
