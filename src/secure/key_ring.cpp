#include "secure/key_ring.h"

#include <algorithm>
#include <functional>

#include "secure/step_failure.h"
#include "vxtools/secure/secure_object.h"
#include "vxtools/secure/secure_settings.h"
#include "vxtools/secure/support/digest.h"
#include "vxtools/secure/support/printable.h"
#include "vxtools/secure/support/randgen.h"

namespace SCE {
namespace {

constexpr uint8_t kVectorFiller = 0xBB;
constexpr uint8_t kKeyFiller = 0xAA;
constexpr uint32_t kPassphraseKeyLength = 24;

Buffer CutOrFilled(Bytes bytes, uint32_t size, uint8_t filler) {
  Buffer result(size);
  if (!result) return {};
  std::fill_n(result.GetData(), size, filler);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), size), result.GetData());
  result.SetLength(size);
  return result;
}

Buffer KeyOfPassphrase(Bytes passphrase) {
  Digest sha1(Kind::AlgSHA1);
  if (!sha1.Update(Buffer(passphrase))) return {};
  const Buffer front = sha1.Compute(ReadSetting(kPassphraseSaltSetting));
  return front ? front.Concat(ReadSetting(kPassphraseTailSetting)) : Buffer();
}

bool TakesPrivateKey(Kind kind) {
  return kind == Kind::AlgRSAPKCS1Private || kind == Kind::AlgRSAOAEPPrivate ||
         kind == Kind::AlgRSAPrivateRaw;
}

}  // namespace

void KeyRing::SetVector(Bytes vector) { m_vector = CutOrFilled(vector, kVectorSize, kVectorFiller); }

void KeyRing::SetKeyText(Bytes text) {
  m_keyLength = text.size() <= 16 ? 16 : text.size() <= 24 ? 24 : 32;
  SetSymmetricKey(CutOrFilled(text, m_keyLength, kKeyFiller));
}

void KeyRing::SetPassphrase(Bytes passphrase) {
  m_keyLength = kPassphraseKeyLength;
  SetSymmetricKey(KeyOfPassphrase(passphrase));
}

void KeyRing::InventWhatIsMissing() {
  if (m_vector && m_symmetricKey) return;
  randgen random;
  if (!m_vector) m_vector = Valid(random.Generate(kVectorSize), kNoKey);
  if (!m_symmetricKey) SetSymmetricKey(Valid(random.Generate(m_keyLength), kNoKey));
}

const Buffer& KeyRing::GetVector() const {
  Require(m_vector && *m_vector, kNoKey);
  return *m_vector;
}

const Key& KeyRing::GetSymmetricKey() const {
  Require(m_symmetricKey && m_symmetricKey->GetBytes(), kNoKey);
  return *m_symmetricKey;
}

void KeyRing::SetShare(int property, Bytes share) {
  Buffer& slot = property < kPrivateShare1 ? m_publicShares[property - kPublicShare1]
                                           : m_privateShares[property - kPrivateShare1];
  slot = Buffer(share);
}

const Key& KeyRing::GetRSAKey(Kind kind, const char* keyFileName) {
  if (m_rsaKey) return *m_rsaKey;
  const bool isPrivate = TakesPrivateKey(kind);
  const KeyFormat format = isPrivate ? KeyFormat::kRSAPrivateBER : KeyFormat::kRSAPublicBER;
  const Shares& shares = isPrivate ? m_privateShares : m_publicShares;
  const Bytes views[] = {shares[0].View(), shares[1].View(), shares[2].View()};

  // A source whose text is no key in the format that the kind needs, a public key for a private kind say,
  // gives way to the next as a missing one does.
  const std::function<Buffer()> sources[] = {
      [&] { return keyFileName && *keyFileName ? Decode::Run(ReadKeyFile(keyFileName)) : Buffer(); },
      [&] { return Decode::Run(secretSplitter::Join(views)); },
      [&] { return Decode::Run(m_rsaKeyText); },
  };
  for (const auto& keyBytes : sources) {
    if (Key key(format, keyBytes()); key.IsReady()) return m_rsaKey.emplace(std::move(key));
  }
  throw StepFailure{kNoKey};
}

}  // namespace SCE
