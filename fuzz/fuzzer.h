// What a fuzzer is. It runs in a scratch folder that holds the data root, with a silent log and silent boxes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Each fuzzer defines this. `input` lies in a block of exactly its size.
void FuzzOne(std::string_view input);

// Fails the run when a promise of the library is broken.
inline void Check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "Broken: %s\n", promise);
  std::abort();
}

// Takes a byte that steers the run off the front of `input`; 0 when it is empty.
inline uint8_t TakeByte(std::string_view& input) {
  if (input.empty()) return 0;
  const auto byte = static_cast<uint8_t>(input.front());
  input.remove_prefix(1);
  return byte;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
