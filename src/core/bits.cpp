#include "vxtools/core/bits.h"

#include <algorithm>
#include <bit>

namespace {

constexpr unsigned kWordBits = 32;
constexpr int16_t kLargestPowerOfTwo = 8192;

constexpr unsigned WithinWord(int bits) { return static_cast<unsigned>(bits) % kWordBits; }
constexpr uint32_t LowBits(uint8_t width) { return (uint32_t{1} << WithinWord(width)) - 1; }

}  // namespace

void* SwapBytes(void* item, int16_t size) {
  auto* bytes = static_cast<unsigned char*>(item);
  if (size >= 2) std::reverse(bytes, bytes + size);
  return item;
}

uint32_t GetLongBitField(uint32_t word, uint8_t width, int16_t shift) {
  return word >> WithinWord(shift) & LowBits(width);
}

void SetLongBitField(uint32_t* word, uint8_t width, int16_t shift, int16_t value) {
  const uint32_t field = LowBits(width) << WithinWord(shift);
  *word = (*word & ~field) | (static_cast<uint32_t>(value) << WithinWord(shift) & field);
}

int16_t GetLongBitPos(int32_t value) {
  return value == 0 ? 0 : static_cast<int16_t>(std::countr_zero(static_cast<uint32_t>(value)) + 1);
}

int16_t PowerOfTwo(int16_t n) {
  return static_cast<int16_t>(std::bit_ceil<unsigned>(std::clamp<int16_t>(n, 1, kLargestPowerOfTwo)));
}

uint16_t SetWordBit(uint16_t* word, uint16_t mask, bool on) {
  return *word = static_cast<uint16_t>(on ? *word | mask : *word & ~mask);
}
