/*
 * Interprets a definition string, in which letters stand for item sizes, braces for nested
 * structures and square brackets for repeat counts, and reverses the bytes of matching data in
 * place. One recursive walk does both jobs: with null data it measures, with real data it also
 * swaps. SwapStructureArray measures first and swaps only if the result agrees with the caller's
 * size, so a definition that does not fit leaves the data untouched.
 */
#include "vxtools/records/buffers/flip_string.h"

#include <algorithm>
#include <string_view>

#include "vxbasekit/ops.h"
#include "vxtools/core/bits.h"

namespace {

// What a walk answers in place of a size.
constexpr int32_t kBadCount = -1;
constexpr int32_t kEmptySubStructure = -2;

// The ceiling for numbers read from a definition. Two capped factors multiply to at most 2^30,
// which an int32_t can hold.
constexpr int32_t kTooMany = INT16_MAX + 1;

bool IsOneOf(char c, std::string_view characters) { return characters.find(c) != std::string_view::npos; }

int32_t LeadingNumber(const char* text) {
  while (*text == ' ') ++text;
  int32_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) number = std::min(number * 10 + (*text - '0'), kTooMany);
  return number;
}

// From just after a '[' to just after its ']'. 0 at an operator other than '+'.
int32_t ReadSubscript(const char*& cursor) {
  // For "2+3]" the value starts as 2, and the '+' adds the 3 to give 5. LeadingNumber works on its
  // own copy of the pointer, so the loop itself steps over the digits.
  int32_t value = LeadingNumber(cursor);
  while (*cursor != '\0' && *cursor != ',') {
    const char c = *cursor++;
    if (c == ']') break;
    if (c == '+') value = std::min(value + LeadingNumber(cursor), kTooMany);
    if (IsOneOf(c, "%*-/")) {
      VX_LOG_ERROR(Util::kLevelUnexpected, "Illegal token in array subscript: '%c'", c);
      return 0;
    }
  }
  // An empty or zero subscript counts as 1, which leaves 0 free to mean an error.
  return std::max(value, 1);
}

const char* AfterClosingBrace(const char* cursor) {
  // Starts at depth 1 because the opening brace has already been passed. An unclosed brace ends at
  // the end of the string.
  for (int depth = 1; depth > 0 && *cursor != '\0'; ++cursor) depth += (*cursor == '{') - (*cursor == '}');
  return cursor;
}

// Measures the structure that starts at `cursor`, and reverses the one at `data` unless that is null.
int32_t WalkStructure(const char* cursor, char* data) {
  int32_t size = 0;
  while (*cursor == '{' || StructureLetterSize(*cursor) != 0) {
    const char* inner = *cursor == '{' ? cursor + 1 : nullptr;
    // A nested structure is measured without data first, since its size is needed to place its
    // repetitions.
    const int32_t itemSize = inner != nullptr ? WalkStructure(inner, nullptr) : StructureLetterSize(*cursor);
    if (itemSize <= 0) return itemSize < 0 ? itemSize : kEmptySubStructure;
    cursor = inner != nullptr ? AfterClosingBrace(inner) : cursor + 1;

    const int32_t count = GetArraySubscript(&cursor);
    if (count == 0) return kBadCount;
    // Items of one byte have no order to reverse.
    for (int32_t item = 0; data != nullptr && itemSize > 1 && item < count; ++item) {
      char* place = data + size + item * itemSize;
      if (inner != nullptr) {
        WalkStructure(inner, place);
      } else {
        SwapBytes(place, static_cast<int16_t>(itemSize));
      }
    }

    while (IsOneOf(*cursor, ", ")) ++cursor;
    size += count * itemSize;
    // Whatever is not followed by a one-byte letter is padded to an even size. In "CS" the C grows
    // from 1 to 2 before the S, giving 4; in "CCS" the two Cs fill 2 bytes without padding.
    if (StructureLetterSize(*cursor) != 1) size += size % 2;
    if (size >= kTooMany) return kBadCount;
  }
  return size;
}

}  // namespace

FlipStringInfo::FlipStringInfo(const char* definition, int16_t size)
    : m_definition(definition), m_size(size) {
  // A mismatch is logged and the given size is kept; a later swap then fails its own size check
  // and returns early.
  if (size != StructureDefinitionStringSize(definition)) {
    VX_LOG_ERROR(Util::kLevelFailedCheck, "Internal Error: Flip string error.");
  }
}

void* FlipStringInfo::Swap(void* data, bool toStored) const {
  return SwapStructure(data, m_size, m_definition, toStored);
}

void* FlipStringInfo::SwapArray(void* data, int16_t count, bool toStored) const {
  return SwapStructureArray(data, m_size * count, count, m_definition, toStored);
}

void* SwapStructure(void* data, int32_t structSize, const char* definition, bool toStored) {
  return SwapStructureArray(data, structSize, 1, definition, toStored);
}

// The direction has no name because reversing bytes is its own inverse. Returns the position after
// the last item, or `data` itself when nothing was done.
void* SwapStructureArray(void* data, int32_t totalSize, int16_t numItems, const char* definition, bool) {
  if (!VX_VERIFY(numItems > 0)) return data;
  const int32_t structSize = totalSize / numItems;
  const int32_t described = WalkStructure(definition, nullptr);
  if (!VX_VERIFY_AS(structSize == std::max(described, 0),
                    "structSize == StructureDefinitionStringSize (pStructDef)") ||
      !VX_VERIFY_AS(described != kEmptySubStructure, "subStructSize != 0") || structSize == 0) {
    return data;
  }

  auto* item = static_cast<char*>(data);
  for (; numItems > 0; --numItems) item += WalkStructure(definition, item);
  return item;
}

int16_t StructureDefinitionStringSize(const char* definition) {
  // Errors come out as 0, and the walk refuses sizes above 32767, so the cast loses nothing.
  return static_cast<int16_t>(std::max(WalkStructure(definition, nullptr), 0));
}

int16_t GetArraySubscript(const char** cursor) {
  // "[2][3]" gives 6 and no subscript gives 1. A bad operator ends the loop with 0, and a product
  // that reaches the ceiling becomes 0 below.
  int32_t product = 1;
  while (product != 0 && **cursor == '[') product = std::min(product * ReadSubscript(++*cursor), kTooMany);
  return static_cast<int16_t>(product < kTooMany ? product : 0);
}

int16_t StructureLetterSize(char letter) {
  if (IsOneOf(letter, "BCbc")) return 1;
  if (IsOneOf(letter, "Ss")) return 2;
  if (IsOneOf(letter, "EFLTeflt")) return 4;
  return IsOneOf(letter, "DXdx") ? 8 : 0;
}
