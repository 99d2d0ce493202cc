#include "vxtools/drawing/wide_text.h"

namespace {

template <class Out, class In, class Convert>
const Out* ConvertInto(Out* out, const In* in, int outLength, UINT codePage, Convert convert) {
  if (!out || outLength < 1) return nullptr;
  *out = 0;
  return convert(codePage, in, -1, out, outLength) ? out : nullptr;
}

}  // namespace

const wchar_t* GDrawMultiByteToWide(wchar_t* out, const char* in, int outLength, UINT codePage) {
  return ConvertInto(out, in, outLength, codePage, MultiByteToWideChar);
}

const char* GDrawWideToMultiByte(char* out, const wchar_t* in, int outLength, UINT codePage) {
  return ConvertInto(out, in, outLength, codePage, WideCharToMultiByte);
}
