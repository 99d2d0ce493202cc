/*
 * Pads the data of a block cipher on encryption, and checks and removes the padding on decryption.
 * Update counts the encrypted bytes modulo the block length, and Final turns that count into
 * padding, which it encrypts through Update like other data. For decryption, Final takes the last
 * block from the base class and lets its last byte say how much to cut off.
 */
#include "ciphers/padding.h"

#include <algorithm>
#include <array>

namespace Toolkit {
namespace {

constexpr size_t kMaxBlockLength = 16;

}  // namespace

int CryptoPadCipherObject::Init(const InitRequest& request) {
  TOOLKIT_TRY(m_search.Run(request, /*holdBack=*/true));
  m_padCount = 0;
  return kCryptoOk;
}

int CryptoPadCipherObject::Update(Output out, Bytes in, const CipherCall& call) {
  TOOLKIT_TRY(CryptoBlockCipherObject::Update(out, in, call));
  if (call.direction == Direction::kEncrypt) m_padCount = (m_padCount + in.size()) % BlockLength();
  return kCryptoOk;
}

int CryptoPadCipherObject::Final(Output out, const CipherCall& call) {
  return call.direction == Direction::kEncrypt ? AddPadding(out, call) : StripPadding(out, call);
}

int CryptoPadCipherObject::AddPadding(Output out, const CipherCall& call) {
  // With blocks of 8 bytes, 13 bytes leave a count of 5 and get 3 bytes of padding; 16 bytes leave
  // 0 and get a full block of 8.
  const uint32_t count = BlockLength() - m_padCount;
  std::array<uint8_t, kMaxBlockLength> padding;
  padding.fill(static_cast<uint8_t>(count));
  // This also brings m_padCount back to 0, as the total is now a multiple of the block length.
  TOOLKIT_TRY(Update(out, Bytes(padding).first(count), call));
  uint32_t nothing;
  return CryptoBlockCipherObject::Final({nullptr, nothing, 0}, call);
}

int CryptoPadCipherObject::StripPadding(Output out, const CipherCall& call) {
  Wiped<std::array<uint8_t, kMaxBlockLength>> buffer;
  uint32_t length = 0;
  TOOLKIT_TRY(CryptoBlockCipherObject::Final({buffer.data(), length, BlockLength()}, call));
  if (length != BlockLength()) return kCryptoBadLength;

  const Bytes block = Bytes(buffer).first(length);
  const uint8_t count = block.back();
  // A count equal to the length is valid: the block is then all padding and yields no data.
  if (count == 0 || count > length) return kCryptoBadData;
  if (!out.Announce(length - count)) return kCryptoOutputTooSmall;
  CopyTo(out.data, block.first(out.length));
  return std::ranges::count(block.last(count), count) == count ? kCryptoOk : kCryptoBadData;
}

}  // namespace Toolkit
