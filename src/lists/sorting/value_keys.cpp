#include "vxtools/lists/sorting/value_keys.h"

#include <cstdint>
#include <cstring>

#include "vxtools/core/collation.h"
#include "vxtools/records/imports/entrypanel.h"

namespace {

using CutText = char[CSort::kWidestKey + 1];

// A text that fills its key has no NUL, and is given one in `room`. A packed key that is not full ends in
// zeros, so its last byte tells; other bytes are copied, and read the same up to the same first NUL.
const char* Terminated(const char* text, size_t size, CutText& room) {
  if (text[size - 1] == '\0') return text;
  std::memcpy(room, text, size);
  room[size] = '\0';
  return room;
}

// An order on whole texts, applied to keys of 1 to kWidestKey bytes.
template <int (*Order)(const char*, const char*)>
int CompareCut(const char* a, const char* b, size_t size) {
  CutText roomA, roomB;
  return Order(Terminated(a, size, roomA), Terminated(b, size, roomB));
}

}  // namespace

// Until the field has been looked up the width is 0, and the texts end only at their NULs.
int TextSort::Compare(const void* a, const void* b) {
  const auto* textA = static_cast<const char*>(a);
  const auto* textB = static_cast<const char*>(b);
  return Directed(m_width > 0 ? m_cutOrder(textA, textB, m_width) : m_order(textA, textB));
}

CStringSort::CStringSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(GlueCompare, GlueCompareWithin, component, fieldId, descending) {}

CDocSort::CDocSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(DocCompare, CompareCut<DocCompare>, component, fieldId, descending) {}

CRefDocSort::CRefDocSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(RefDocCompare, CompareCut<RefDocCompare>, component, fieldId, descending) {}
