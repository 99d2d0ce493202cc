/*
 * Implements the host routines on the C library and settles the cases that the library leaves
 * open, such as sizes of 0 and the magnitude of a string comparison.
 */
#include "vxtoolkit/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void* CryptoAllocate(size_t size) { return std::malloc(std::max<size_t>(size, 1)); }

void CryptoFree(void* block) { std::free(block); }

void* CryptoResize(void* block, size_t size) {
  // The size is raised to at least 1 because realloc with 0 may free the block and return null,
  // and the next line would then free it again.
  void* resized = std::realloc(block, std::max<size_t>(size, 1));
  if (!resized) std::free(block);
  return resized;
}

int CryptoCompare(const void* a, const void* b, size_t size) {
  const auto* left = static_cast<const unsigned char*>(a);
  const auto [l, r] = std::mismatch(left, left + size, static_cast<const unsigned char*>(b));
  return l == left + size ? 0 : *l - *r;
}

void CryptoCopy(void* target, const void* source, size_t size) {
  if (size != 0) std::memcpy(target, source, size);
}

void CryptoMove(void* target, const void* source, size_t size) {
  if (size != 0) std::memmove(target, source, size);
}

void CryptoFill(void* target, int byte, size_t size) {
  if (size != 0) std::memset(target, byte, size);
}

int CryptoStringCompare(const char* a, const char* b) {
  const int order = std::strcmp(a, b);
  // strcmp promises only a sign, so 7 becomes 1 - 0 = 1 and -7 becomes 0 - 1 = -1.
  return (order > 0) - (order < 0);
}

void CryptoStringCopy(char* target, const char* source) { std::strcpy(target, source); }

size_t CryptoStringLength(const char* text) { return std::strlen(text); }
