/*
 * Turns key bytes into toolkit key objects, reads key files, and divides a secret into shares that
 * can be joined again. Split and Join both drive the toolkit's threshold algorithm and must agree
 * on its threshold, which each takes from the number of shares.
 */
#include "vxtools/secure/support/key.h"

#include "secure/support/toolkit.h"
#include "secure/support/whole_file.h"
#include "vxtools/secure/support/randgen.h"

namespace SCE {
namespace {

CryptoKeyFormatGetter GetterOf(KeyFormat format) {
  switch (format) {
    case KeyFormat::kRSAPublicBER: return KeyFormatRSAPublicBER;
    case KeyFormat::kRSAPrivateBER: return KeyFormatRSAPrivateBER;
    default: return KeyFormatRaw;
  }
}

}  // namespace

Key::Key(KeyFormat format, Buffer bytes) : m_bytes(std::move(bytes)) {
  CryptoKey* key = nullptr;
  if (!m_bytes || CryptoCreateKey(&key) != kCryptoOk) return;
  m_key.reset(key);
  const CryptoItem item = {m_bytes.GetData(), m_bytes.GetLength()};
  // A key that the toolkit refuses is dropped, so m_key is set only when its bytes were accepted.
  if (CryptoSetKeyInfo(key, GetterOf(format), &item) != kCryptoOk) m_key.reset();
}

Buffer ReadKeyFile(const char* fileName) {
  Buffer text = ReadWholeFile(fileName, /*shareMode=*/0);
  // An empty file reads successfully but holds no key, so it is answered like a failure.
  return text.GetLength() != 0 ? std::move(text) : Buffer();
}

// Needs at least one share, since the first one's length sizes the output. The number passed in is
// the threshold, so shares made by Split with a shareCount of 3 must all three be given.
Buffer secretSplitter::Join(std::span<const Bytes> shares) {
  const auto threshold = static_cast<uint32_t>(shares.size());
  const auto sharing = MakeAlgorithm(AlgThresholdShares, &threshold);
  if (CryptoDecryptInit(sharing.get(), nullptr, nullptr, nullptr) != kCryptoOk) return {};

  const auto takeShares = [&](auto... out) {
    for (const Bytes share : shares) {
      const int status = CryptoDecryptUpdate(sharing.get(), out..., share.data(),
                                             static_cast<uint32_t>(share.size()), nullptr, nullptr);
      if (status != kCryptoOk) return status;
    }
    return int{kCryptoOk};
  };
  return UpdateAndFinal(shares.front().size(), takeShares, [&](auto... out) {
    return CryptoDecryptFinal(sharing.get(), out..., nullptr, nullptr);
  });
}

// Every share is needed to join, as shareCount is the threshold too. Each gets one byte more room
// than the secret, 17 for a secret of 16. If one share fails, none is answered.
std::vector<Buffer> secretSplitter::Split(const Buffer& secret, uint32_t shareCount) {
  const auto sharing = MakeAlgorithm(AlgThresholdShares, &shareCount);
  if (CryptoEncryptInit(sharing.get(), nullptr, nullptr, nullptr) != kCryptoOk) return {};

  const randgen random;
  std::vector<Buffer> shares(shareCount);
  for (Buffer& share : shares) {
    share = Buffer(size_t{secret.GetLength()} + 1);
    uint32_t length = 0;
    if (!share ||
        CryptoEncryptUpdate(sharing.get(), share.GetData(), &length, share.GetCapacity(), secret.GetData(),
                            secret.GetLength(), random.GetToolkitRandom(), nullptr) != kCryptoOk) {
      return {};
    }
    share.SetLength(length);
  }
  return shares;
}

}  // namespace SCE
