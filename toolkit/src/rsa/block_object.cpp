/*
 * Collects input over any number of updates, and does the padding and the RSA step only in the
 * final call, by way of the base class's Update on one whole block. Derived classes supply the
 * padding.
 */
#include "rsa/block_object.h"

namespace Toolkit {

int RsaBlockObject::Init(const InitRequest& request) {
  TOOLKIT_TRY(CryptoBlockCipherObject::Init(request));
  const size_t k = BlockLength();
  const bool isLongEnough = k > kMinOverhead;
  if (!isLongEnough || !m_buffer.Reset(2 * k)) {
    m_search.Release();
    return isLongEnough ? kCryptoNoMemory : kCryptoOutOfRange;
  }
  m_held = 0;
  // With a 128-byte block a message may have up to 117 bytes, while a decryption takes the whole
  // block.
  m_maxInput = request.direction == Direction::kEncrypt ? k - kMinOverhead : k;
  return kCryptoOk;
}

int RsaBlockObject::Update(Output out, Bytes in, const CipherCall&) {
  out.length = 0;
  if (m_held + in.size() > m_maxInput) return kCryptoBadLength;
  CopyTo(&m_buffer[m_held], in);
  m_held += in.size();
  return kCryptoOk;
}

int RsaBlockObject::Final(Output out, const CipherCall& call) {
  out.length = 0;
  const bool encrypts = call.direction == Direction::kEncrypt;
  const int status = encrypts ? Encrypt(out, call) : Decrypt(out, call);
  // A decryption is wiped whatever its outcome, so after kCryptoOutputTooSmall the block has to be
  // passed in again.
  if (status == kCryptoOk || !encrypts) {
    Wipe(m_buffer.data(), m_buffer.size());
    m_held = 0;
  }
  return status;
}

int RsaBlockObject::Encrypt(Output out, const CipherCall& call) {
  if (out.capacity < BlockLength()) {
    out.length = BlockLength();
    return kCryptoOutputTooSmall;
  }
  TOOLKIT_TRY(Pad(Block(), Held(), call));
  return CryptoBlockCipherObject::Update(out, Block(), call);
}

int RsaBlockObject::Decrypt(Output out, const CipherCall& call) {
  if (m_held != BlockLength()) return kCryptoBadLength;
  uint32_t length = 0;
  TOOLKIT_TRY(CryptoBlockCipherObject::Update({Block().data(), length, BlockLength()}, Held(), call));

  Bytes message;
  // The message is a view into Block(), so it must be copied out before Final wipes the buffer.
  TOOLKIT_TRY(Unpad(Block(), message));
  if (message.size() > BlockLength() - kMinOverhead) return kCryptoBadData;
  if (!out.Announce(message.size())) return kCryptoOutputTooSmall;
  CopyTo(out.data, message);
  return kCryptoOk;
}

}  // namespace Toolkit
