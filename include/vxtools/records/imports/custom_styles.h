// Rostra's list of the custom styles in which forms are shown and printed.
#pragma once

#include <cstdint>

#include "vxtools/records/imports/list_element.h"

class EdListWriteLockList;

struct CustomStyleType : EdListRecord {
  int32_t styleView = 0;  // The kind of form.
  bool deleted = false;   // No longer offered, but kept for the transactions that use it.
};

class VXTOOLS_IMPORT CCustomStyle : public EdListElement<VxEnumerations::kCustomStyleList, CustomStyleType> {
 public:
  using EdListElement::EdListElement;

  int32_t GetStyleView() const { return Record().styleView; }
  bool GetDeleted() const { return Record().deleted; }
};

inline EdListTag* GetCustomStyleListPtr() { return EdListTypeToList(VxEnumerations::kCustomStyleList); }

// The write locks of all the styles, or null and none of them. Releasing null does nothing.
VXTOOLS_IMPORT EdListWriteLockList* LockEntireCustomStyleList();
VXTOOLS_IMPORT void ReleaseEntireCustomStyleList(EdListWriteLockList* locks);
