/*
 * Converts bytes to groups of four printable symbols and back, for input that arrives in pieces.
 * Both directions share m_pending and m_count, which hold raw bytes while encoding and symbol
 * values while decoding. The updates write whole groups and keep the rest, which the final calls
 * settle, so Init must come between a change of direction.
 */
#include "encoding/printable.h"

#include <algorithm>
#include <string_view>

namespace Toolkit {
namespace {

constexpr uint32_t kGroupBytes = 3;
constexpr uint32_t kGroupSymbols = 4;
constexpr uint32_t kSymbolBits = 6;
constexpr uint32_t kSymbolMask = (1 << kSymbolBits) - 1;

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr uint8_t kPad = 64;
constexpr uint8_t kSkipped = 65;
constexpr uint8_t kRefused = 66;

constexpr auto kValueOfCharacter = [] {
  std::array<uint8_t, 256> values{};
  values.fill(kRefused);
  // The pad sign stands last in the alphabet, so it gets the value 64, which is kPad.
  for (uint8_t value = 0; const char symbol : kAlphabet) values[symbol] = value++;
  for (const char space : {'\r', '\n', ' ', '\t'}) values[space] = kSkipped;
  return values;
}();

std::unique_ptr<MethodObject> MakePrintableObject(const CryptoKind*, const void*) {
  return std::make_unique<PrintableObject>();
}

}  // namespace

const CryptoKind Descriptor::AlgRFC1113 = {.makeMethodObject = MakePrintableObject};

int PrintableObject::Init() {
  m_initialised = true;
  m_count = 0;
  return kCryptoOk;
}

// Turns the one to three pending bytes into a group of symbols.
void PrintableObject::WriteSymbols(uint8_t* out) {
  uint32_t group = 0;
  for (uint32_t i = 0; i < kGroupBytes; ++i) group = group << 8 | (i < m_count ? m_pending[i] : 0);
  for (uint32_t i = 0; i < kGroupSymbols; ++i) {
    // n bytes fill n + 1 symbols and the others become pads: the single byte 0x4D gives the values
    // 19 and 16, or "TQ==".
    out[i] = kAlphabet[i <= m_count ? group >> (kSymbolBits * (kGroupSymbols - 1 - i)) & kSymbolMask : kPad];
  }
  m_count = 0;
}

// Writes the first `count` bytes of the pending group of symbols.
void PrintableObject::WriteBytes(uint8_t* out, uint32_t count) const {
  uint32_t group = 0;
  // The mask turns a pad into 0.
  for (uint32_t i = 0; i < kGroupSymbols; ++i) group = group << kSymbolBits | (m_pending[i] & kSymbolMask);
  for (uint32_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(group >> (8 * (kGroupBytes - 1 - i)));
}

int PrintableObject::EncodeUpdate(Output out, Bytes in) {
  if (m_count >= kGroupBytes) return kCryptoBadData;  // Left over from decoding.
  // Checked before any input is taken in, so the call can be repeated. Two pending bytes and five
  // new ones announce 8 symbols and leave one byte pending.
  if (!out.Announce((m_count + in.size()) / kGroupBytes * kGroupSymbols)) return kCryptoOutputTooSmall;
  for (const uint8_t byte : in) {
    m_pending[m_count++] = byte;
    if (m_count == kGroupBytes) {
      WriteSymbols(out.data);
      out.data += kGroupSymbols;
    }
  }
  return kCryptoOk;
}

int PrintableObject::EncodeFinal(Output out) {
  if (!out.Announce(m_count == 0 ? 0 : kGroupSymbols)) return kCryptoOutputTooSmall;
  if (m_count != 0) WriteSymbols(out.data);
  return kCryptoOk;
}

int PrintableObject::DecodeUpdate(Output out, Bytes in) {
  out.length = 0;
  if (m_count == m_pending.size()) return kCryptoBadData;  // An earlier update failed on this group.
  for (const uint8_t character : in) {
    const uint8_t value = kValueOfCharacter[character];
    if (value == kSkipped) continue;
    if (value == kRefused) return kCryptoBadData;
    m_pending[m_count++] = value;
    // A group waits for the symbol after it, because only the last group may contain pads and that
    // one is left to DecodeFinal.
    if (m_count < m_pending.size()) continue;

    if (std::count(m_pending.begin(), m_pending.begin() + kGroupSymbols, kPad) != 0) return kCryptoBadData;
    if (!out.Announce(out.length + kGroupBytes)) return kCryptoOutputTooSmall;
    // Announce has already counted these three bytes in the length, so they start that far back.
    WriteBytes(out.data + out.length - kGroupBytes, kGroupBytes);
    // The symbol that released the group is the first of the next one.
    m_pending[0] = value;
    m_count = 1;
  }
  return kCryptoOk;
}

int PrintableObject::DecodeFinal(Output out) {
  out.length = 0;
  if (m_count == 0) return kCryptoOk;
  if (m_count != kGroupSymbols) return kCryptoBadLength;
  const auto symbols =
      std::find(m_pending.begin(), m_pending.begin() + kGroupSymbols, kPad) - m_pending.begin();
  // One symbol carries six bits, too few for a byte; two, three or four give one, two or three
  // bytes.
  if (symbols < 2) return kCryptoBadData;
  if (!out.Announce(symbols - 1)) return kCryptoOutputTooSmall;
  WriteBytes(out.data, out.length);
  m_count = 0;
  return kCryptoOk;
}

}  // namespace Toolkit
