// Small operations on bits and bytes. They keep no state.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Reverses the `size` bytes of `item`, and returns it.
VXTOOLS_API void* SwapBytes(void* item, int16_t size);

// A field of `width` bits that starts at bit `shift`. Both are taken modulo 32, so a field as wide as the
// word is empty.
VXTOOLS_API uint32_t GetLongBitField(uint32_t word, uint8_t width, int16_t shift);
VXTOOLS_API void SetLongBitField(uint32_t* word, uint8_t width, int16_t shift, int16_t value);

// The place of the lowest bit that is set, counting from 1; 0 when there is none.
VXTOOLS_API int16_t GetLongBitPos(int32_t value);

// The smallest power of two that is at least `n`, but never more than 8192.
VXTOOLS_API int16_t PowerOfTwo(int16_t n);

// Sets or clears the bits of `mask`, and returns the word.
VXTOOLS_API uint16_t SetWordBit(uint16_t* word, uint16_t mask, bool on);
