// The one pipeline of the three cipher classes, which differ only in the cipher that they put on each part.
#pragma once

#include "secure/key_ring.h"
#include "vxtools/secure/secure_object.h"
#include "vxtools/secure/version_signature.h"

namespace SCE {

// Seal and Open throw a StepFailure.
class EncryptBase : public ISecureObject {
 public:
  void SetValue(int id, Kind value) override;
  void SetBuffer(int property, const void* data, uint32_t length) override;
  void SetInt(int id, uint32_t value, uint32_t secondValue) override;

 protected:
  enum class Cipher { kRSA, kAES };

  EncryptBase(Cipher ofDigest, Cipher ofBody) : m_digestCipher(ofDigest), m_bodyCipher(ofBody) {}

  Buffer Seal(Buffer plaintext, const char* keyFileName);
  Buffer Open(Buffer content, const char* keyFileName);

 private:
  bool Has(Flags flag) const { return (m_flags & flag) != 0; }
  bool HasKeyBlock() const { return m_digestCipher != m_bodyCipher && Has(kCipherBody); }
  uint32_t ModulusBytes() const;
  const void* SymmetricParameter() const;

  // Between a part and the form that it has in the content.
  Buffer ToStored(Buffer part) const;
  Buffer FromStored(Buffer part, Status otherwise) const;
  uint32_t StoredSize(uint32_t partSize) const;

  Buffer Encipher(Cipher cipher, const Buffer& part, const char* keyFileName);
  Buffer Decipher(Cipher cipher, Buffer stored, const char* keyFileName);

  Buffer DigestOf(const Buffer& plaintext) const;
  Buffer MakeKeyBlock(const Buffer& digest) const;
  Buffer TakeKeysFrom(Buffer keyBlock);
  void TakeHead(Buffer& content) const;
  Buffer TakeDigest(Buffer& content, const char* keyFileName);

  const Cipher m_digestCipher, m_bodyCipher;
  Kind m_digestKind = Kind::AlgSHA1;
  Kind m_symmetricKind = Kind::AlgCBCAESPad;
  Kind m_rsaKind = Kind::kNone;
  uint32_t m_modulusBits = 0;
  uint32_t m_flags = 0;
  SecureVersionSignature m_head = {0, 0};
  KeyRing m_keys;
};

}  // namespace SCE
