#include "vxtools/containers/bit_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <source_location>
#include <span>
#include <string>

#include "containers/block_growth.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/memory_guards.h"

namespace {

constexpr int16_t kSetBitOutOfRange = 272;
constexpr int16_t kClearBitOutOfRange = 273;

constexpr size_t kSpareBytes = 4;
constexpr const char* kEmptyList = "(NULL)";

int32_t ByteCount(int32_t bits) { return bits / 8 + 1; }

size_t BlockSize(int32_t bits) { return sizeof(VBitMapTag) + ByteCount(bits) + kSpareBytes; }

std::span<uint8_t> Bytes(VBitMapTag* s) {
  return {reinterpret_cast<uint8_t*>(s + 1), static_cast<size_t>(s->byteCount)};
}

std::span<const uint8_t> Bytes(const VBitMapTag* s) { return Bytes(const_cast<VBitMapTag*>(s)); }

uint8_t BitMask(int32_t n) { return static_cast<uint8_t>(1 << n % 8); }

// Byte `i` without spare bits, and 0 beyond the set.
uint8_t ByteAt(const VBitMapTag* s, int32_t i) {
  if (i < s->byteCount - 1) return Bytes(s)[i];
  return i < s->byteCount ? Bytes(s)[i] & (BitMask(s->bitCount) - 1) : 0;
}

// The bytes that inverting and intersecting write. They work in 16-bit words and always take a last step, so
// they reach the wholly spare byte only after a whole number of words. BitMapToCharArray shows it.
int32_t WrittenByteCount(const VBitMapTag* s) { return s->byteCount - (s->bitCount % 16 == 8); }

bool IsGood(const VBitMapTag* s, std::source_location where = std::source_location::current()) {
  return GlueValidHandle(s, 0, 0, true, kModuleBitMap, static_cast<int>(where.line()));
}

bool HasBit(const VBitMapTag* s, int32_t n) { return n >= 0 && n < s->bitCount; }

bool CanChangeBit(const VBitMapTag* s, int32_t n, int16_t errorCode) {
  if (!IsGood(s)) return false;
  if (!HasBit(s, n)) ErrorHandler(kModuleBitMap, VX_HERE, errorCode, 0, kAbortOperation, kShowError);
  return HasBit(s, n);
}

// The numbers of the bits that are set, or else of those that are clear.
Util::TString ListBits(const VBitMapTag* s, bool set) {
  std::string list;
  for (int32_t n = 0; n < s->bitCount; ++n) {
    if (((Bytes(s)[n / 8] & BitMask(n)) != 0) != set) continue;
    list += list.empty() ? "(" : ", ";
    list += fmt::format_int(n).c_str();
  }
  return list.empty() ? kEmptyList : std::move(list) + ')';
}

}  // namespace

VBitMapTag* InitBitMap(int32_t bits) {
  bits = std::max(bits, 0);
  void* hBitMap = Util::GetMemoryManager().AllocateZeroed(BlockSize(bits));
  if (!VX_VERIFY(hBitMap)) MemFailAbort();
  return new (hBitMap) VBitMapTag{ByteCount(bits), bits};
}

bool ResizeBitMap(VBitMapTag** pSet, int32_t bits) {
  if (!IsGood(pSet ? *pSet : nullptr)) return false;
  VBitMapTag*& s = *pSet;
  bits = std::max(bits, 0);
  if (ByteCount(bits) > s->byteCount && !GrowBlock(s, BlockSize(bits))) MemFailAbort();

  const VBitMapTag old = *s;
  const uint8_t oldLastByte = ByteAt(s, old.byteCount - 1);
  *s = {ByteCount(bits), bits};
  if (bits > old.bitCount) {
    Bytes(s)[old.byteCount - 1] = oldLastByte;
    std::ranges::fill(Bytes(s).subspan(old.byteCount), 0);
  }
  return true;
}

VBitMapTag* BitMapCopy(const VBitMapTag* s) {
  if (!IsGood(s)) return nullptr;
  VBitMapTag* copy = InitBitMap(s->bitCount);
  std::ranges::copy(Bytes(s), Bytes(copy).begin());
  return copy;
}

int32_t GetBitMapSize(const VBitMapTag* s) { return IsGood(s) ? s->bitCount : 0; }

int32_t CountBitsInMap(const VBitMapTag* s) {
  if (!IsGood(s)) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < s->byteCount; ++i) count += std::popcount(ByteAt(s, i));
  return count;
}

bool GetBitN(const VBitMapTag* s, int32_t n) {
  return IsGood(s) && HasBit(s, n) && (Bytes(s)[n / 8] & BitMask(n)) != 0;
}

void SetBitN(VBitMapTag* s, int32_t n) {
  if (CanChangeBit(s, n, kSetBitOutOfRange)) Bytes(s)[n / 8] |= BitMask(n);
}

void ClearBitN(VBitMapTag* s, int32_t n) {
  if (CanChangeBit(s, n, kClearBitOutOfRange)) Bytes(s)[n / 8] &= ~BitMask(n);
}

void SetBitMap(VBitMapTag* s) {
  if (IsGood(s)) std::ranges::fill(Bytes(s), UINT8_MAX);
}

void ClearBitMap(VBitMapTag* s) {
  if (IsGood(s)) std::ranges::fill(Bytes(s), 0);
}

void BitMapInvert(VBitMapTag* s) {
  if (!IsGood(s)) return;
  for (uint8_t& byte : Bytes(s).first(WrittenByteCount(s))) byte = ~byte;
}

bool BitMapAnd(VBitMapTag* result, const VBitMapTag* a, const VBitMapTag* b) {
  if (!IsGood(result) || !IsGood(a) || !IsGood(b)) return false;
  bool any = false;
  for (int32_t i = 0; i < WrittenByteCount(result); ++i) {
    Bytes(result)[i] = ByteAt(a, i) & ByteAt(b, i);
    any |= ByteAt(result, i) != 0;
  }
  return any;
}

void ClearBitsIntersect(VBitMapTag* a, const VBitMapTag* b) {
  if (!IsGood(a) || !IsGood(b)) return;
  for (int32_t i = 0; i < WrittenByteCount(a); ++i) Bytes(a)[i] &= ~ByteAt(b, i);
}

int16_t BitMapCompare(const VBitMapTag* a, const VBitMapTag* b) {
  if (!IsGood(a) || !IsGood(b)) return 0;
  if (a->bitCount != b->bitCount) return a->bitCount < b->bitCount ? -1 : 1;
  for (int32_t i = 0; i < a->byteCount; ++i) {
    if (ByteAt(a, i) != ByteAt(b, i)) return ByteAt(a, i) < ByteAt(b, i) ? -1 : 1;
  }
  return 0;
}

void BitMapToCharArray(const VBitMapTag* s, uint8_t* bytes) {
  if (IsGood(s) && bytes) std::ranges::copy(Bytes(s), bytes);
}

void BitMapFromCharArray(VBitMapTag* s, const uint8_t* bytes) {
  if (IsGood(s) && bytes) std::copy_n(bytes, s->byteCount, Bytes(s).begin());
}

Util::TString ConvertCritBitsToInString(const VBitMapTag* s) {
  return IsGood(s) ? ListBits(s, true) : kEmptyList;
}

void ConvertCritBitsToInOrNotInString(const VBitMapTag* s, Util::TString& text, bool& isIn) {
  const bool good = IsGood(s);
  isIn = !good || CountBitsInMap(s) <= s->bitCount / 2;
  text = good ? ListBits(s, isIn) : kEmptyList;
}
