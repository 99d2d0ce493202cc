#include "vxtools/core/joined_text.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <string_view>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"

namespace {

// The bytes of a join's block: one more than its size.
std::string Join(va_list texts, int separator, bool keepEmptyTexts) {
  std::string joined;
  size_t size = 0;
  while (const char* next = va_arg(texts, const char*)) {
    const std::string_view text = next;
    size += text.size() + 1;
    if (keepEmptyTexts || !text.empty()) joined.append(text).push_back(static_cast<char>(separator));
  }
  joined.resize(size + 1);
  return joined;
}

bool SizeCanBeReported(const std::string& joined) { return joined.size() - 1 <= INT16_MAX; }
int16_t SizeOf(const std::string& joined) { return static_cast<int16_t>(joined.size() - 1); }

char* NewBlock(const std::string& joined) {
  auto* block = static_cast<char*>(Util::GetMemoryManager().Allocate(joined.size()));
  if (block) std::ranges::copy(joined, block);
  return block;
}

}  // namespace

char* CatStrings(int16_t* length, int separator, ...) {
  va_list texts;
  va_start(texts, separator);
  const std::string joined = Join(texts, separator, /*keepEmptyTexts=*/separator == 0);
  va_end(texts);

  char* block = !length || SizeCanBeReported(joined) ? NewBlock(joined) : nullptr;
  if (length) *length = block ? SizeOf(joined) : 0;
  return block;
}

int16_t CatStringsToBuffer(void** buffer, int16_t bufferSize, int separator, ...) {
  va_list texts;
  va_start(texts, separator);
  const std::string joined = Join(texts, separator, /*keepEmptyTexts=*/true);
  va_end(texts);

  if (!SizeCanBeReported(joined)) return 0;
  if (!*buffer) {
    *buffer = NewBlock(joined);
    if (!*buffer) return 0;
  } else if (VX_VERIFY_AS(bufferSize >= std::ssize(joined), "inBufLen >= bufSize + 1")) {
    std::ranges::copy(joined, static_cast<char*>(*buffer));
  }
  return SizeOf(joined);
}
