// A string that loads itself from a string list and knows the product's names.
#pragma once

#include <cstdint>

#include "vxplatform/text/cstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

class VXTOOLS_API CResString : public CString {
 public:
  using CString::CString;
  CResString(const CString& text) : CString(text) {}

  // Becomes an entry of a string list, in which every token that the active edition knows ("%SKU_NAME%")
  // is replaced by its text. List 2000 of the main module runs on in list 2001. Returns false, and is empty,
  // when there is no such entry. For the user-interface thread only.
  bool VXLoadString(HINSTANCE module, int16_t list, uint16_t index);

  // Replaces "%1", then "%2" and so on, each in the result of the one before. A null argument after the
  // first ends the chain, and so does a "%2" or "%3" that the text lacks.
  void VXFormat(const char* p1, const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr);
};
