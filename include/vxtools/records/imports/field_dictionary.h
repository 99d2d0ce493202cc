// Btreekit's description of a record's fields, and the stored widths that it gives them.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// What an entry of a field dictionary describes. Where the stored form is not named, it is the memory form.
// Types that stand together are converted alike; they differ in how the compressor is told of them.
enum VXDataDictType : int32_t {
  VXDL_FIELD_END = 0,  // Ends the dictionary.

  // `info` bytes.
  VXDL_FIELD_STRING = 1,
  VXDL_FIELD_CHARS = 15,
  VXDL_FIELD_NOTE = 40,
  VXDL_FIELD_BYTES = 35,
  VXDL_FIELD_WIDE_STRING = 17,  // `info` units of 2 bytes.
  VXDL_FIELD_TSTRING = 34,      // A Util::TString, stored as `info` bytes of which the last is a NUL.

  // 1 byte.
  VXDL_FIELD_BYTE = 19,
  VXDL_FIELD_BOOLEAN = 20,

  // 2 bytes.
  VXDL_FIELD_SHORT = 2,
  VXDL_FIELD_USHORT = 3,
  VXDL_FIELD_SHORT_ID = 38,
  VXDL_FIELD_SHORT_CODE = 44,

  // 4 bytes.
  VXDL_FIELD_LONG = 4,
  VXDL_FIELD_ULONG = 8,
  VXDL_FIELD_FLOAT = 6,
  VXDL_FIELD_MOD_TIME = 16,  // The record's modification time.

  VXDL_FIELD_INT = 13,   // 2 bytes when `info` is 2, 4 when it is 0.
  VXDL_FIELD_ENUM = 14,  // `info` is the kind, whose two widths EnumSizes gives.

  VXDL_FIELD_DATE16 = 9,  // A DateType32, stored as a DateType16.
  VXDL_FIELD_DATE32 = 10,
  VXDL_FIELD_LEGACY_AMOUNT = 11,  // A BalType, stored in the 6-byte form.
  VXDL_FIELD_AMOUNT = 12,
  VXDL_FIELD_DURATION = 37,  // A 4-byte number and a byte of flags.

  // An object, stored as its record number.
  VXDL_FIELD_LIST_ELEMENT = 18,        // A CAbstractEdListElement; 4 bytes.
  VXDL_FIELD_SHORT_LIST_ELEMENT = 43,  // The same in 2 bytes.
  VXDL_FIELD_ATTRIBUTES = 39,          // A CAttributeContainerBase; 4 bytes.

  // Nothing in memory.
  VXDL_FIELD_RETIRED = 5,    // `info` stored bytes that are no longer used.
  VXDL_FIELD_FILLER = 26,    // `info` stored bytes that are not used yet.
  VXDL_FIELD_DIRECTIVE = 7,  // No stored bytes: hands the low byte of `info` to the compressor.

  // A group of fields of `info` bits each, packed from the lowest bit of one container upward.
  VXDL_FIELD_BITS_BEGIN = 21,
  VXDL_FIELD_BITS_UCHAR = 23,
  VXDL_FIELD_BITS_CHAR = 24,
  VXDL_FIELD_BITS_SHORT = 32,
  VXDL_FIELD_BITS_LONG = 25,  // Only the low 16 bits count.
  VXDL_FIELD_BITS_UNUSED = 33,
  VXDL_FIELD_BITS_END = 22,  // The container: 2 bytes when `info` is 2, 4 when it is 0.

  // An array. The entries up to its end describe one element, with offsets from the element's start.
  VXDL_FIELD_ARRAY_FIXED = 27,        // `info` elements, within the structure.
  VXDL_FIELD_ARRAY_FIXED_PTR = 29,    // The same behind a pointer.
  VXDL_FIELD_ARRAY_DYNAMIC = 28,      // Within the structure; `info` is the offset of its 16-bit count.
  VXDL_FIELD_ARRAY_DYNAMIC_PTR = 30,  // The same behind a pointer.
  VXDL_FIELD_ARRAY_RESIZED_PTR = 42,  // The same, and a read first calls the resizer.
  VXDL_FIELD_ARRAY_RESIZER = 41,      // `info` is the DataDictResizer for the next resized array.
  VXDL_FIELD_ARRAY_END = 31,          // `info` is the size of one element in memory.

  // Brackets the entries of an embedded structure, so that they can give offsets from its start. `info` is
  // a DataDictGroupMark.
  VXDL_FIELD_OFFSET_GROUP = 36,
};

enum DataDictGroupMark { kOffsetGroupOpen = 0, kOffsetGroupClose = 1, kOffsetGroupApplied = 2 };

// The kind of the enumerations that are `memSize` bytes wide and stored in `diskSize`: 1, 2 or 4 each. Any
// other kind, such as 0, is 4 bytes wide and stored in 2.
inline constexpr int kEnumKindBase = 16;
constexpr int16_t EnumKind(int diskSize, int memSize) {
  return static_cast<int16_t>(diskSize * kEnumKindBase + memSize);
}

// Answers room for `count` elements, or null. `old` is what the field held.
using DataDictResizer = void* (*)(int16_t count, void* old);

// One entry. A dictionary is an array of them in stored order, ended by VXDL_FIELD_END.
struct VXDataDict {
  VXDataDictType type;
  intptr_t info;    // But for a resizer, only the low 16 bits count.
  uint16_t offset;  // Of the field in memory.
};

// One stored field as the compressor is told of it. A data list is an array of them, ended by the letter
// kDataListEnd.
struct DataListField {
  char letter;
  char format[2];
  int16_t size;
  uint8_t option;
  void* address;
};

inline constexpr char kDataListEnd = 'E';

// The bytes that the entry itself takes in a stored record: 0 for bit fields, arrays and other markers.
VXTOOLS_IMPORT int16_t DataDictEntryToDiskSize(const VXDataDict* entry);

// The data-list letter of an enumeration kind, and through the pointers that are not null its widths: 1, 2 or
// 4 bytes each.
VXTOOLS_IMPORT char EnumSizes(int16_t kind, int16_t* diskSize, int16_t* memSize);

// The length of the dictionary's data list, with the end entry and every element of the fixed arrays.
VXTOOLS_IMPORT int32_t GetNumDataListFields(const VXDataDict* dict);
