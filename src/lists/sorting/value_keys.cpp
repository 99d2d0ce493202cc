#include "vxtools/lists/sorting/value_keys.h"

#include "vxtools/core/collation.h"
#include "vxtools/records/imports/entrypanel.h"

namespace {

using CutText = char[CSort::kWidestKey + 1];

// A text that fills its key has no NUL, and is given one in `room`.
const char* Terminated(const void* key, size_t width, CutText& room) {
  if (width == 0 || std::memchr(key, '\0', width)) return static_cast<const char*>(key);
  std::memcpy(room, key, width);
  room[width] = '\0';
  return room;
}

}  // namespace

int TextSort::Compare(const void* a, const void* b) {
  CutText roomA, roomB;
  return Directed(m_order(Terminated(a, m_width, roomA), Terminated(b, m_width, roomB)));
}

CStringSort::CStringSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(GlueCompare, component, fieldId, descending) {}

CDocSort::CDocSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(DocCompare, component, fieldId, descending) {}

CRefDocSort::CRefDocSort(ComponentType component, int32_t fieldId, bool descending)
    : TextSort(RefDocCompare, component, fieldId, descending) {}
