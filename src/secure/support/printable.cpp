/*
 * Turns bytes into RFC 1113 printable text, a base64 form, and back. Both directions run through
 * Convert, which takes the toolkit's three calls as template arguments; they differ in those calls
 * and in the room set aside.
 */
#include "vxtools/secure/support/printable.h"

#include <algorithm>

#include "secure/support/toolkit.h"

namespace SCE {
namespace {

template <auto init, auto update, auto final>
Buffer Convert(const Buffer& input, size_t capacity) {
  const auto coder = MakeAlgorithm(AlgRFC1113);
  if (!input || !coder || init(coder.get()) != kCryptoOk) return {};
  return UpdateAndFinal(
      capacity, [&](auto... out) { return update(coder.get(), out..., input.GetData(), input.GetLength()); },
      [&](auto... out) { return final(coder.get(), out...); });
}

size_t TwiceTheLength(const Buffer& input) { return 2 * size_t{input.GetLength()}; }

}  // namespace

// Doubling alone is too little for the shortest input: one byte becomes four characters.
Encode::Encode(const Buffer& bytes)
    : m_text(Convert<CryptoEncodeInit, CryptoEncodeUpdate, CryptoEncodeFinal>(
          bytes, std::max(TwiceTheLength(bytes), PrintableLength(bytes.GetLength())))) {}

Buffer Decode::Run(const Buffer& text) {
  if (text.GetLength() == 0) return {};
  return Convert<CryptoDecodeInit, CryptoDecodeUpdate, CryptoDecodeFinal>(text, TwiceTheLength(text));
}

}  // namespace SCE
