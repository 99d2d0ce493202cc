// What the library knows of each type of field-dictionary entry, in one table: how a record buffer converts
// the field, how wide it is in memory and in a stored record, and the letter by which the compressor is told
// of it. The library lays records out by it, and a host sizes stored fields by it, so the two cannot drift.
//
// Stored widths are part of every company file: a row changes only with the file format.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/records/imports/field_dictionary.h"
#include "vxtools/values/date_type.h"

// The types of a dictionary, grouped by how they are converted.
enum class FieldKind : uint8_t {
  // Fields that move bytes.
  kBytes,
  kWideText,
  kShort,
  kLong,
  kInteger,  // Signed; the two widths may differ.
  kDate16,
  kLegacyAmount,
  kAmount,
  kDuration,
  kText,
  kListElement,
  kShortListElement,
  kAttributes,
  kPadding,  // Filler and bit containers: counted as fields, but only stepped over.

  kIgnored,
  kBitsBegin,
  kBits,
  kUnusedBits,
  kArray,
};

constexpr bool CountsAsField(FieldKind kind) { return kind <= FieldKind::kPadding; }

// How a width follows from an entry.
enum class WidthRule : uint8_t {
  kFixed,        // `bytes`.
  kInfo,         // `info` bytes, 0 to INT16_MAX.
  kInfoPairs,    // `info` units of 2 bytes, 0 to INT16_MAX bytes.
  kIntegerInfo,  // 2 bytes when `info` is 2, and 4 otherwise.
  kEnumKind,     // What EnumSizes gives the kind in `info`.
  kStored,       // In memory only: as wide as the stored field.
};

struct FieldWidth {
  WidthRule rule;
  uint8_t bytes = 0;
};

// A data-list letter that is not a letter: the field is left out of data lists, or its letter follows from
// `info` as its width does.
inline constexpr char kNoLetter = 0;
inline constexpr char kLetterOfIntegerInfo = 1;  // 'L' for `info` 0 and 'H' for 2; any other fails a check.
inline constexpr char kLetterOfEnumKind = 2;     // EnumSizes's letter.

struct FieldTraits {
  VXDataDictType type;
  FieldKind kind;
  FieldWidth memory;  // 1 byte where there is none or it is unknown: an offset must still lie inside.
  FieldWidth disk;    // 0 bytes for markers, bit fields and arrays, whose stored bytes are their parts'.
  char letter;
};

namespace FieldTraitsDetail {

using enum FieldKind;
using enum WidthRule;

constexpr FieldWidth kNone{kFixed, 0};
constexpr FieldWidth kOneByte{kFixed, 1};
constexpr FieldWidth Bytes(size_t bytes) { return {kFixed, static_cast<uint8_t>(bytes)}; }
static_assert(sizeof(Util::TString) <= UINT8_MAX && sizeof(BalType) <= UINT8_MAX,
              "every width fits its byte");

// By type number, every one from VXDL_FIELD_END to the last.
//
// Where the rows disagree, they do so on purpose. A retired field is no longer read into memory, but is still
// stored and listed, so that old records keep their shape; a filler is stored but not listed; a text object
// is stored as its bytes but lives in memory as a Util::TString.
constexpr FieldTraits kTable[] = {
    {VXDL_FIELD_END, kIgnored, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_STRING, kBytes, {kStored}, {kInfo}, 'S'},
    {VXDL_FIELD_SHORT, kShort, Bytes(sizeof(int16_t)), Bytes(2), 'H'},
    {VXDL_FIELD_USHORT, kShort, Bytes(sizeof(int16_t)), Bytes(2), 'U'},
    {VXDL_FIELD_LONG, kLong, Bytes(sizeof(int32_t)), Bytes(4), 'L'},
    {VXDL_FIELD_RETIRED, kIgnored, kOneByte, {kInfo}, 'B'},
    {VXDL_FIELD_FLOAT, kLong, Bytes(sizeof(int32_t)), Bytes(4), 'F'},
    {VXDL_FIELD_DIRECTIVE, kIgnored, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_ULONG, kLong, Bytes(sizeof(int32_t)), Bytes(4), 'L'},
    {VXDL_FIELD_DATE16, kDate16, Bytes(sizeof(DateType32)), Bytes(2), 'H'},
    {VXDL_FIELD_DATE32, kLong, Bytes(sizeof(int32_t)), Bytes(4), 'L'},
    {VXDL_FIELD_LEGACY_AMOUNT, kLegacyAmount, Bytes(sizeof(BalType)), Bytes(6), 'M'},
    {VXDL_FIELD_AMOUNT, kAmount, Bytes(sizeof(BalType)), Bytes(9), 'Z'},
    {VXDL_FIELD_INT, kInteger, {kStored}, {kIntegerInfo}, kLetterOfIntegerInfo},
    {VXDL_FIELD_ENUM, kInteger, {kEnumKind}, {kEnumKind}, kLetterOfEnumKind},
    {VXDL_FIELD_CHARS, kBytes, {kStored}, {kInfo}, 'S'},
    {VXDL_FIELD_MOD_TIME, kLong, Bytes(sizeof(int32_t)), Bytes(4), 'L'},
    {VXDL_FIELD_WIDE_STRING, kWideText, {kStored}, {kInfoPairs}, 'B'},
    {VXDL_FIELD_LIST_ELEMENT, kListElement, kOneByte, Bytes(4), 'L'},
    {VXDL_FIELD_BYTE, kBytes, {kStored}, Bytes(1), 'B'},
    {VXDL_FIELD_BOOLEAN, kBytes, {kStored}, Bytes(1), 'B'},
    {VXDL_FIELD_BITS_BEGIN, kBitsBegin, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_BITS_END, kPadding, kOneByte, {kIntegerInfo}, kLetterOfIntegerInfo},
    {VXDL_FIELD_BITS_UCHAR, kBits, Bytes(sizeof(char)), kNone, kNoLetter},
    {VXDL_FIELD_BITS_CHAR, kBits, Bytes(sizeof(char)), kNone, kNoLetter},
    {VXDL_FIELD_BITS_LONG, kBits, Bytes(sizeof(int32_t)), kNone, kNoLetter},
    {VXDL_FIELD_FILLER, kPadding, kOneByte, {kInfo}, kNoLetter},
    {VXDL_FIELD_ARRAY_FIXED, kArray, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_ARRAY_DYNAMIC, kArray, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_ARRAY_FIXED_PTR, kArray, Bytes(sizeof(void*)), kNone, kNoLetter},
    {VXDL_FIELD_ARRAY_DYNAMIC_PTR, kArray, Bytes(sizeof(void*)), kNone, kNoLetter},
    {VXDL_FIELD_ARRAY_END, kIgnored, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_BITS_SHORT, kBits, Bytes(sizeof(int16_t)), kNone, kNoLetter},
    {VXDL_FIELD_BITS_UNUSED, kUnusedBits, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_TSTRING, kText, Bytes(sizeof(Util::TString)), {kInfo}, 'S'},
    {VXDL_FIELD_BYTES, kBytes, {kStored}, {kInfo}, 'B'},
    {VXDL_FIELD_OFFSET_GROUP, kIgnored, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_DURATION, kDuration, {kStored}, Bytes(5), 'M'},
    {VXDL_FIELD_SHORT_ID, kShort, Bytes(sizeof(int16_t)), Bytes(2), 'H'},
    {VXDL_FIELD_ATTRIBUTES, kAttributes, kOneByte, Bytes(4), 'L'},
    {VXDL_FIELD_NOTE, kBytes, {kStored}, {kInfo}, 'S'},
    {VXDL_FIELD_ARRAY_RESIZER, kIgnored, kOneByte, kNone, kNoLetter},
    {VXDL_FIELD_ARRAY_RESIZED_PTR, kArray, Bytes(sizeof(void*)), kNone, kNoLetter},
    {VXDL_FIELD_SHORT_LIST_ELEMENT, kShortListElement, kOneByte, Bytes(2), 'H'},
    {VXDL_FIELD_SHORT_CODE, kShort, Bytes(sizeof(int16_t)), Bytes(2), 'H'},
};

// A number that no row has, as a damaged dictionary may hold.
constexpr FieldTraits kUnknown{VXDL_FIELD_END, kIgnored, kOneByte, kNone, kNoLetter};

constexpr bool EveryTypeHasItsRow() {
  for (size_t row = 0; row < std::size(kTable); ++row) {
    if (kTable[row].type != static_cast<VXDataDictType>(row)) return false;
  }
  return true;
}

}  // namespace FieldTraitsDetail

static_assert(FieldTraitsDetail::EveryTypeHasItsRow(),
              "one row for each type, in the order of their numbers");
static_assert(std::size(FieldTraitsDetail::kTable) == VXDL_FIELD_SHORT_CODE + 1, "the last type has its row");

// The row of `type`. Any number outside the table reads as an entry that is ignored and stores nothing.
constexpr const FieldTraits& TraitsOf(VXDataDictType type) {
  const auto row = static_cast<uint32_t>(type);
  return row < std::size(FieldTraitsDetail::kTable) ? FieldTraitsDetail::kTable[row]
                                                    : FieldTraitsDetail::kUnknown;
}

// The stored width of `entry`, as DataDictEntryToDiskSize gives it.
inline int16_t StoredWidthOf(const VXDataDict& entry) {
  const auto info = static_cast<int16_t>(entry.info);
  const auto length = [](int32_t bytes) {
    return static_cast<int16_t>(std::clamp<int32_t>(bytes, 0, INT16_MAX));
  };
  const FieldWidth width = TraitsOf(entry.type).disk;
  switch (width.rule) {
    case WidthRule::kInfo: return length(info);
    case WidthRule::kInfoPairs: return length(info * 2);
    case WidthRule::kIntegerInfo: return info == 2 ? 2 : 4;
    case WidthRule::kEnumKind: {
      int16_t diskSize = 0;
      EnumSizes(info, &diskSize, nullptr);
      return diskSize;
    }
    case WidthRule::kFixed:
    case WidthRule::kStored: break;
  }
  return width.bytes;
}
