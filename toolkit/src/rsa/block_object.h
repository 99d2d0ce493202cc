// The object of the padded RSA kinds. It holds one message, or one block, until the final turns it into the
// other.
#pragma once

#include "frame/method_objects.h"

namespace Toolkit {

class RsaBlockObject : public CryptoBlockCipherObject {
 public:
  using CryptoBlockCipherObject::CryptoBlockCipherObject;

  int Init(const InitRequest& request) final;
  int Update(Output out, Bytes in, const CipherCall& call) final;
  int Final(Output out, const CipherCall& call) final;

 protected:
  // Three bytes of framing and eight of padding. A block is always longer than this.
  static constexpr size_t kMinOverhead = 11;

  // Fills `block` with the encoding of `message`.
  virtual int Pad(MutableBytes block, Bytes message, const CipherCall& call) const = 0;

  // Finds the message within `block`, which it may change.
  virtual int Unpad(MutableBytes block, Bytes& message) const = 0;

 private:
  int Encrypt(Output out, const CipherCall& call);
  int Decrypt(Output out, const CipherCall& call);

  Bytes Held() const { return Bytes(m_buffer).first(m_held); }
  MutableBytes Block() const { return MutableBytes(m_buffer).last(BlockLength()); }

  // The input, and after it the padded block. They are kept apart so that a failed encryption can be
  // repeated.
  HostArray<uint8_t> m_buffer;
  size_t m_held = 0;
  size_t m_maxInput = 0;
};

}  // namespace Toolkit
