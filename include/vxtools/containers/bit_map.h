// VBitMapTag: a set of bits numbered from 0, such as the record numbers that a criterion selects.
//
// A bit set is one block of the memory manager, through which its owner frees it. Every function checks that
// it was given live blocks; if not, it logs an error, changes nothing and answers false, 0, null or "(NULL)".
// When there is no memory for a bit set, the program ends through MemFailAbort.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// The bytes follow the counts: bit n is bit n % 8 of byte n / 8. The spare bits after the last belong to no
// set, whatever they hold.
struct VBitMapTag {
  int32_t byteCount;  // bitCount / 8 + 1
  int32_t bitCount;
};

// New bits are clear, and a negative size counts as 0. Resizing may move the set.
VXTOOLS_API VBitMapTag* InitBitMap(int32_t bits);
VXTOOLS_API bool ResizeBitMap(VBitMapTag** pSet, int32_t bits);
VXTOOLS_API VBitMapTag* BitMapCopy(const VBitMapTag* s);

VXTOOLS_API int32_t GetBitMapSize(const VBitMapTag* s);
VXTOOLS_API int32_t CountBitsInMap(const VBitMapTag* s);

// A bit outside the set reads as clear. Changing one is reported as an error.
VXTOOLS_API bool GetBitN(const VBitMapTag* s, int32_t n);
VXTOOLS_API void SetBitN(VBitMapTag* s, int32_t n);
VXTOOLS_API void ClearBitN(VBitMapTag* s, int32_t n);

// Set, clear or invert every bit.
VXTOOLS_API void SetBitMap(VBitMapTag* s);
VXTOOLS_API void ClearBitMap(VBitMapTag* s);
VXTOOLS_API void BitMapInvert(VBitMapTag* s);

// result = a AND b, answering whether any bit is left; and a = a AND NOT b. The target keeps its size, bits
// beyond a shorter operand are clear, and the sets may be the same.
VXTOOLS_API bool BitMapAnd(VBitMapTag* result, const VBitMapTag* a, const VBitMapTag* b);
VXTOOLS_API void ClearBitsIntersect(VBitMapTag* a, const VBitMapTag* b);

// -1, 0 or 1: by size, and then byte by byte.
VXTOOLS_API int16_t BitMapCompare(const VBitMapTag* a, const VBitMapTag* b);

// Copy byteCount bytes out of the set and into it. They do nothing when `bytes` is null.
VXTOOLS_API void BitMapToCharArray(const VBitMapTag* s, uint8_t* bytes);
VXTOOLS_API void BitMapFromCharArray(VBitMapTag* s, const uint8_t* bytes);

// The set bits as an SQL list, "(1, 5, 7)", or "(NULL)" when there are none.
VXTOOLS_API Util::TString ConvertCritBitsToInString(const VBitMapTag* s);

// The same with `isIn` true; but when more than half of the bits are set, the list of the clear ones with
// `isIn` false. Beware of a full set, which gives "(NULL)": in SQL, NOT IN (NULL) matches nothing, so leave
// the condition out.
VXTOOLS_API void ConvertCritBitsToInOrNotInString(const VBitMapTag* s, Util::TString& text, bool& isIn);
