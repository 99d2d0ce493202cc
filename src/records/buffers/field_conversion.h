// The conversion of single fields, between their memory form and their stored form in the machine's order.
// Neither side is aligned. Inline, because every field of every record comes through here.
#pragma once

#include <cstdint>
#include <cstring>

#include "records/buffers/record_layout.h"

template <typename T>
T LoadAs(const char* from) {
  T value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <typename T>
void StoreAs(char* to, const T& value) {
  std::memcpy(to, &value, sizeof value);
}

// A signed number of 1, 2 or 4 bytes.
inline int32_t LoadInteger(const char* from, int32_t width) {
  return width == 1 ? LoadAs<int8_t>(from) : width == 2 ? LoadAs<int16_t>(from) : LoadAs<int32_t>(from);
}

inline void StoreInteger(char* to, int32_t width, int32_t value) {
  if (width == 1) return StoreAs(to, static_cast<int8_t>(value));
  if (width == 2) return StoreAs(to, static_cast<int16_t>(value));
  StoreAs(to, value);
}

// The fields that are more than a copy.
void StoreConvertedField(const FieldLayout& field, char* mem, char* disk);
void LoadConvertedField(const FieldLayout& field, char* mem, const char* disk);

// Reverses the numbers of a stored field.
void FlipField(const FieldLayout& field, char* disk);

// Zeroes a 2-byte field that was never set, in `disk` and, unless it is a constant, in `mem`.
void ClearUnsetField(char* mem, char* disk);

// What a 2-byte number holds in memory that was never set.
inline constexpr uint16_t kNeverSet = 0xCDCD;

inline void StoreField(const FieldLayout& field, char* mem, char* disk) {
  switch (field.kind) {
    case FieldKind::kShort:
      if (LoadAs<uint16_t>(mem) == kNeverSet) return ClearUnsetField(mem, disk);
      return StoreAs(disk, LoadAs<uint16_t>(mem));
    case FieldKind::kLong: return StoreAs(disk, LoadAs<uint32_t>(mem));
    case FieldKind::kBytes:
    case FieldKind::kWideText:
    case FieldKind::kAmount:
    case FieldKind::kDuration: std::memcpy(disk, mem, field.diskWidth); return;
    default: return StoreConvertedField(field, mem, disk);
  }
}

inline void LoadField(const FieldLayout& field, char* mem, const char* disk) {
  switch (field.kind) {
    case FieldKind::kShort: return StoreAs(mem, LoadAs<uint16_t>(disk));
    case FieldKind::kLong: return StoreAs(mem, LoadAs<uint32_t>(disk));
    case FieldKind::kBytes:
    case FieldKind::kWideText:
    case FieldKind::kAmount:
    case FieldKind::kDuration: std::memcpy(mem, disk, field.diskWidth); return;
    default: return LoadConvertedField(field, mem, disk);
  }
}

// A bit field's value in memory, and in the container at `disk` from bit `position` on.
int16_t BitsInMemory(const FieldLayout& field, const char* mem);
uint16_t LoadBits(const FieldLayout& field, const char* disk, int position);
void StoreBits(const FieldLayout& field, char* disk, int position, int16_t value);
