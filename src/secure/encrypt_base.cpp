#include "secure/encrypt_base.h"

#include <algorithm>

#include "secure/step_failure.h"
#include "secure/support/toolkit.h"
#include "vxtools/secure/support/cipher_run.h"
#include "vxtools/secure/support/digest.h"
#include "vxtools/secure/support/printable.h"

namespace SCE {
namespace {

constexpr uint32_t kDefaultModulusBits = 1024;
constexpr uint32_t kHeadSize = SecureVersionSignature::kStoredSize;

// Content is cut for a SHA-1 digest, whichever kind the object computes.
constexpr uint32_t kDigestSize = 20;
constexpr uint32_t kDigestSizeUnderAES = 32;

uint32_t RSAPaddingSize(Kind kind) { return std::max(TraitsOf(kind).overhead, kPKCS1Overhead); }

// Takes `size` bytes off the front of `rest`, which must hold more than that.
Buffer TakeFront(Buffer& rest, uint32_t size) {
  Require(rest.GetLength() > size, kContentTooShort);
  return Valid(rest.Split(size, rest), kSplitFailed);
}

Buffer Joined(const Buffer& front, const Buffer& back) { return Valid(front.Concat(back), kJoinFailed); }

}  // namespace

// ---- Settings

void EncryptBase::SetValue(int id, Kind value) {
  switch (id) {
    case kDigestKind: m_digestKind = value; break;
    case kSymmetricKind: m_symmetricKind = value; break;
    case kRSAKind: m_rsaKind = value; break;
  }
}

void EncryptBase::SetBuffer(int property, const void* data, uint32_t length) {
  const Bytes bytes = AsBytes(data, length);
  if (property == kVector) {
    m_keys.SetVector(bytes);
  } else if (property == kKeyText) {
    Has(kKeyIsPassphrase) ? m_keys.SetPassphrase(bytes) : m_keys.SetKeyText(bytes);
  } else if (property >= kPublicShare1 && property <= kPrivateShare3) {
    m_keys.SetShare(property, bytes);
  } else if (property == kRSAKeyText && !bytes.empty()) {
    m_keys.SetRSAKeyText(bytes);
  }
}

void EncryptBase::SetInt(int id, uint32_t value, uint32_t secondValue) {
  switch (id) {
    case kSchemeAndVersion: m_head = {static_cast<uint16_t>(secondValue), value}; break;
    case kAddFlags: m_flags |= value; break;
    case kKeyLength: m_keys.SetKeyLength(value); break;
    case kModulusBits: m_modulusBits = value; break;
  }
}

uint32_t EncryptBase::ModulusBytes() const {
  return (m_modulusBits ? m_modulusBits : kDefaultModulusBits) / 8;
}

// The other block ciphers take a record, and must not be handed a bare vector in its place.
const void* EncryptBase::SymmetricParameter() const {
  const Buffer& vector = m_keys.GetVector();
  return m_symmetricKind == Kind::AlgCBCAESPad ? vector.GetData() : nullptr;
}

// ---- What both directions share

Buffer EncryptBase::ToStored(Buffer part) const {
  return Has(kPrintable) ? Valid(Encode(part).Result(), kEncodingFailed) : std::move(part);
}

Buffer EncryptBase::FromStored(Buffer part, Status otherwise) const {
  return Has(kPrintable) ? Valid(Decode::Run(part), otherwise) : std::move(part);
}

uint32_t EncryptBase::StoredSize(uint32_t partSize) const {
  return Has(kPrintable) ? static_cast<uint32_t>(PrintableLength(partSize)) : partSize;
}

Buffer EncryptBase::DigestOf(const Buffer& plaintext) const {
  return Valid(Digest(m_digestKind).Compute(plaintext), kDigestFailed);
}

// ---- Encrypting

Buffer EncryptBase::Seal(Buffer plaintext, const char* keyFileName) {
  // The body comes first, because it settles the key and the vector that a key block carries.
  Buffer content;
  if (Has(kCipherBody)) content = Encipher(m_bodyCipher, plaintext, keyFileName);

  Buffer digestPart;
  if (Has(kCheckDigest)) {
    Buffer digest = DigestOf(plaintext);
    if (HasKeyBlock()) digest = MakeKeyBlock(digest);
    digestPart = Encipher(m_digestCipher, digest, keyFileName);
  }

  if (!Has(kCipherBody)) content = ToStored(std::move(plaintext));
  if (digestPart) content = Joined(digestPart, content);
  if (Has(kHasHead)) content = Joined(ToStored(Valid(Buffer(m_head.ToStored()), kOutOfMemory)), content);
  return content;
}

Buffer EncryptBase::Encipher(Cipher cipher, const Buffer& part, const char* keyFileName) {
  Buffer ciphertext;
  if (cipher == Cipher::kRSA) {
    Require(size_t{part.GetLength()} + RSAPaddingSize(m_rsaKind) <= ModulusBytes(), kTooLongForRSA);
    ciphertext = SCE::Encrypt(part, m_keys.GetRSAKey(m_rsaKind, keyFileName), m_rsaKind).Run();
  } else {
    m_keys.InventWhatIsMissing();
    ciphertext = SCE::Encrypt(part, m_keys.GetSymmetricKey(), m_symmetricKind, SymmetricParameter()).Run();
  }
  return ToStored(Valid(std::move(ciphertext), kEncryptionFailed));
}

Buffer EncryptBase::MakeKeyBlock(const Buffer& digest) const {
  Buffer block = Joined(digest, m_keys.GetSymmetricKey().GetBytes());
  return Has(kVectorApart) ? std::move(block) : Joined(block, m_keys.GetVector());
}

// ---- Decrypting

Buffer EncryptBase::Open(Buffer content, const char* keyFileName) {
  if (Has(kHasHead)) TakeHead(content);
  const Buffer digest = Has(kCheckDigest) ? TakeDigest(content, keyFileName) : Buffer();
  Buffer plaintext = Has(kCipherBody) ? Decipher(m_bodyCipher, std::move(content), keyFileName)
                                      : FromStored(std::move(content), kDecodingFailed);
  if (Has(kCheckDigest)) Require(DigestOf(plaintext).Equals(digest), kWrongDigest);
  return plaintext;
}

void EncryptBase::TakeHead(Buffer& content) const {
  const Buffer head = FromStored(TakeFront(content, StoredSize(kHeadSize)), kWrongHead);
  Require(head.GetLength() == kHeadSize && SecureVersionSignature(head.View().first<kHeadSize>()) == m_head,
          kWrongHead);
}

Buffer EncryptBase::TakeDigest(Buffer& content, const char* keyFileName) {
  const uint32_t size = m_digestCipher == Cipher::kRSA ? ModulusBytes() : kDigestSizeUnderAES;
  Buffer part = Decipher(m_digestCipher, TakeFront(content, StoredSize(size)), keyFileName);
  return HasKeyBlock() ? TakeKeysFrom(std::move(part)) : std::move(part);
}

// Answers the digest with which the block begins.
Buffer EncryptBase::TakeKeysFrom(Buffer keyBlock) {
  Buffer digest = TakeFront(keyBlock, kDigestSize);
  if (Has(kVectorApart)) {
    m_keys.SetSymmetricKey(std::move(keyBlock));
  } else {
    Buffer key = TakeFront(keyBlock, m_keys.GetKeyLength());
    Require(keyBlock.GetLength() >= KeyRing::kVectorSize, kContentTooShort);
    m_keys.SetSymmetricKey(std::move(key));
    m_keys.SetVector(keyBlock.View());
  }
  return digest;
}

Buffer EncryptBase::Decipher(Cipher cipher, Buffer stored, const char* keyFileName) {
  if (cipher == Cipher::kRSA) {
    const Key& key = m_keys.GetRSAKey(m_rsaKind, keyFileName);
    const Buffer block = FromStored(std::move(stored), kDecodingFailed);
    return Valid(SCE::Decrypt(block, key, m_rsaKind).Run(), kDecryptionFailed);
  }
  const Buffer blocks = FromStored(std::move(stored), kDecodingFailed);
  return Valid(SCE::Decrypt(blocks, m_keys.GetSymmetricKey(), m_symmetricKind, SymmetricParameter()).Run(),
               kDecryptionFailed);
}

}  // namespace SCE
