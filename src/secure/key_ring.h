// The key material of one cipher object, and the rules by which it becomes keys.
#pragma once

#include <array>
#include <optional>

#include "vxtools/secure/support/key.h"

namespace SCE {

// Whatever cannot be had throws a StepFailure with kNoKey.
class KeyRing {
 public:
  static constexpr uint32_t kVectorSize = 16;

  void SetVector(Bytes vector);
  void SetKeyText(Bytes text);
  void SetPassphrase(Bytes passphrase);
  void SetSymmetricKey(Buffer bytes) { m_symmetricKey.emplace(KeyFormat::kRaw, std::move(bytes)); }

  uint32_t GetKeyLength() const { return m_keyLength; }
  void SetKeyLength(uint32_t length) { m_keyLength = length; }

  // Draws a vector and a key, unless they were given.
  void InventWhatIsMissing();

  const Buffer& GetVector() const;
  const Key& GetSymmetricKey() const;

  // `property` is one of the six shares.
  void SetShare(int property, Bytes share);
  void SetRSAKeyText(Bytes text) { m_rsaKeyText = Buffer(text); }

  // The first key that the kind can use, from the file, the shares or the text in that order. The key that
  // a call finds stays for good.
  const Key& GetRSAKey(Kind kind, const char* keyFileName);

 private:
  using Shares = std::array<Buffer, 3>;

  // Given, but invalid, when it could not be stored or derived. No random one may then take its place.
  std::optional<Buffer> m_vector;
  std::optional<Key> m_symmetricKey;
  uint32_t m_keyLength = 16;

  Shares m_publicShares, m_privateShares;
  Buffer m_rsaKeyText;
  std::optional<Key> m_rsaKey;
};

}  // namespace SCE
