// Structure-definition strings: a short text that describes a structure well enough to reverse the byte order
// of its numbers.
//
//   B C       1 byte                  {...}   a nested structure
//   S         2 bytes                 [n]     after an element: n of them. Subscripts multiply, and one may
//   be E F L T   4 bytes                         a sum of two numbers; less than 1 counts as 1. D X       8
//   bytes
//
// Case does not matter, and commas and blanks may follow any element. The layout is that of
// `#pragma pack(2)`: everything wider than a byte starts at an even offset, and every structure has an even
// size. So "BS" is 4 bytes, and "{SB}[2]L" is 12.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// A definition with the size of the structure that it is meant to describe. If the two disagree, that is
// logged at construction and nothing is ever converted.
class VXTOOLS_API FlipStringInfo {
 public:
  // `definition` must outlive the object.
  FlipStringInfo(const char* definition, int16_t size);

  const char* GetFlipString() const { return m_definition; }
  int16_t GetBufferSize() const { return m_size; }

  // SwapStructure and SwapStructureArray with this definition.
  void* Swap(void* data, bool toStored) const;
  void* SwapArray(void* data, int16_t count, bool toStored) const;

 private:
  const char* m_definition;
  int16_t m_size;
};

// Reverses every number of the structure at `data` in place, and answers the address after it. The result is
// the same in both directions. A `structSize` that is not the definition's fails a check, converts nothing
// and answers `data`.
VXTOOLS_API void* SwapStructure(void* data, int32_t structSize, const char* definition, bool toStored);

// The same for `numItems` structures that take `totalSize` bytes together.
VXTOOLS_API void* SwapStructureArray(void* data, int32_t totalSize, int16_t numItems, const char* definition,
                                     bool toStored);

// The size of the structure described, up to the first character that starts no element. 0 for a faulty
// definition, and for a structure of more than 32767 bytes.
VXTOOLS_API int16_t StructureDefinitionStringSize(const char* definition);

// The product of the subscripts at `*cursor`, which is moved past them; 1 when there are none. 0 when the
// product is above 32767, and at one of the operators % * - /, which is logged.
VXTOOLS_API int16_t GetArraySubscript(const char** cursor);

// The size of one item of a letter; 0 for any other character.
VXTOOLS_API int16_t StructureLetterSize(char letter);
