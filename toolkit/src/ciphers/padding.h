// A block cipher with the padding of PKCS #7: 1 to b bytes, each holding their number, for a block of b
// bytes.
#pragma once

#include "frame/method_objects.h"

namespace Toolkit {

class CryptoPadCipherObject final : public CryptoBlockCipherObject {
 public:
  using CryptoBlockCipherObject::CryptoBlockCipherObject;

  int Init(const InitRequest& request) override;
  int Update(Output out, Bytes in, const CipherCall& call) override;
  int Final(Output out, const CipherCall& call) override;

 private:
  int AddPadding(Output out, const CipherCall& call);
  int StripPadding(Output out, const CipherCall& call);

  uint32_t m_padCount = 0;  // The bytes encrypted so far, modulo the block length.
};

}  // namespace Toolkit
