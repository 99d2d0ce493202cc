// Byte strings inside the toolkit, and words read from and written to them at any alignment.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "vxtoolkit/host.h"
#include "vxtoolkit/item.h"

namespace Toolkit {

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

constexpr Bytes BytesOf(const CryptoItem& item) { return {item.data, item.length}; }
// The size is narrowed to 32 bits, so the span must be shorter than 4 GiB. The item borrows the
// span's memory.
constexpr CryptoItem ItemOf(Bytes bytes) { return {bytes.data(), static_cast<uint32_t>(bytes.size())}; }

// Sizes are compared first, because CryptoCompare is given only the size of `a` and would read
// past the end of a shorter `b`.
inline bool AreEqual(Bytes a, Bytes b) {
  return a.size() == b.size() && CryptoCompare(a.data(), b.data(), a.size()) == 0;
}

inline void CopyTo(uint8_t* target, Bytes source) { CryptoCopy(target, source.data(), source.size()); }

// 00 00 01 02 becomes 01 02, and a number that is all zeros becomes an empty span. The result
// still points into the argument's memory.
constexpr Bytes WithoutLeadingZeros(Bytes number) {
  while (!number.empty() && number.front() == 0) number = number.subspan(1);
  return number;
}

// `value + unit - 1` must fit in T and `unit` must not be 0. With a unit of 16, 17 gives 32 / 16 =
// 2, and 0 gives 0.
template <class T>
constexpr T DivideRoundingUp(T value, T unit) {
  return (value + unit - 1) / unit;
}

template <class T>
constexpr T RoundUp(T value, T unit) {
  return DivideRoundingUp(value, unit) * unit;
}

// Turns a word between the processor's byte order and `kOrder`.
template <std::endian kOrder, class Word>
constexpr Word Reorder(Word word) {
  if constexpr (kOrder == std::endian::native) return word;
  // Swapping bytes is its own inverse, so Load and Store can share this function.
  if constexpr (sizeof word == 2) return __builtin_bswap16(word);
  if constexpr (sizeof word == 4) return __builtin_bswap32(word);
  if constexpr (sizeof word == 8) return __builtin_bswap64(word);
}

template <std::endian kOrder, class Word = uint32_t>
Word Load(const uint8_t* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return Reorder<kOrder>(word);
}

template <std::endian kOrder, class Word>
void Store(uint8_t* bytes, Word word) {
  word = Reorder<kOrder>(word);
  std::memcpy(bytes, &word, sizeof word);
}

inline constexpr std::endian kBigEndian = std::endian::big;
inline constexpr std::endian kLittleEndian = std::endian::little;

}  // namespace Toolkit
