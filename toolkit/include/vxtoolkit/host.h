// The ten routines through which the toolkit reaches memory and strings: its one seam to the host.
//
// They have C linkage so that a program can put its own in their place when it links.
#pragma once

#include <cstddef>

extern "C" {

// A block of `size` bytes (one byte for 0), aligned for any type, or null when memory is short.
void* CryptoAllocate(size_t size);

// Null is ignored. The block is not wiped: that is its owner's duty.
void CryptoFree(void* block);

// The block with its new size, perhaps moved; null allocates. On failure the old block is freed as well.
void* CryptoResize(void* block, size_t size);

// 0 when the bytes are equal, else the difference of the first two that differ, taken as unsigned.
int CryptoCompare(const void* a, const void* b, size_t size);

// With a size of 0 these three do nothing and accept null. Only CryptoMove allows overlap.
void CryptoCopy(void* target, const void* source, size_t size);
void CryptoMove(void* target, const void* source, size_t size);
void CryptoFill(void* target, int byte, size_t size);

// -1, 0 or 1. Reads no further than the first byte that differs.
int CryptoStringCompare(const char* a, const char* b);

// `target` needs room for the text and its NUL.
void CryptoStringCopy(char* target, const char* source);

size_t CryptoStringLength(const char* text);

}  // extern "C"
