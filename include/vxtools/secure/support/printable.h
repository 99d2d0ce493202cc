// The printable encoding of RFC 1113: four characters for three bytes, without line breaks.
#pragma once

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"

namespace SCE {

constexpr size_t PrintableLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

class VXTOOLS_API Encode {
 public:
  explicit Encode(const Buffer& bytes);

  // Hands the text over; invalid when `bytes` was.
  Buffer Result() { return std::move(m_text); }

 private:
  Buffer m_text;
};

class VXTOOLS_API Decode {
 public:
  // Blanks and line ends are skipped. Invalid for an empty text, and for one that is not well formed.
  static Buffer Run(const Buffer& text);
};

}  // namespace SCE
