// RSA with the blocks of PKCS #1 v1.5: a zero, the block type, padding without zeros, a zero, and the
// message.

#include <algorithm>

#include "rsa/block_object.h"

namespace Toolkit {
namespace {

enum BlockType : uint8_t {
  kPrivateKeyBlock = 1,  // Padded with kFiller.
  kPublicKeyBlock = 2,   // Padded with random bytes.
};

constexpr uint8_t kFiller = 0xFF;
constexpr size_t kHeadSize = 2;
constexpr size_t kFramingSize = kHeadSize + 1;

int DrawNonZero(MutableBytes padding, const CipherCall& call) {
  for (uint8_t& byte : padding) {
    do {
      TOOLKIT_TRY(CryptoGenerateRandomBytes(call.random, &byte, 1, call.progress));
    } while (byte == 0);
  }
  return kCryptoOk;
}

// Writes blocks of its own key's type, and reads those of the other key.
template <BlockType kWritten, BlockType kRead>
class Pkcs1Object final : public RsaBlockObject {
 public:
  using RsaBlockObject::RsaBlockObject;

 private:
  int Pad(MutableBytes block, Bytes message, const CipherCall& call) const override {
    if (block.size() < message.size() + kFramingSize) return kCryptoBadLength;
    const MutableBytes padding = block.subspan(kHeadSize, block.size() - message.size() - kFramingSize);
    block[0] = 0;
    block[1] = kWritten;
    std::ranges::fill(padding, kFiller);
    block[kHeadSize + padding.size()] = 0;
    CopyTo(block.last(message.size()).data(), message);
    return kWritten == kPublicKeyBlock ? DrawNonZero(padding, call) : kCryptoOk;
  }

  int Unpad(MutableBytes block, Bytes& message) const override {
    if (block[0] != 0 || block[1] != kRead) return kCryptoBadData;
    const auto isPadding = [](uint8_t byte) {
      return kRead == kPrivateKeyBlock ? byte == kFiller : byte != 0;
    };
    const auto separator = std::find_if_not(block.begin() + kHeadSize, block.end(), isPadding);
    if (separator == block.end() || *separator != 0) return kCryptoBadData;
    message = {separator + 1, block.end()};
    return kCryptoOk;
  }
};

}  // namespace

const CryptoKind Descriptor::AlgRSAPKCS1Public = {
    nullptr, MakeMethodObject<Pkcs1Object<kPublicKeyBlock, kPrivateKeyBlock>>, &AlgRSAPublicRaw};
const CryptoKind Descriptor::AlgRSAPKCS1Private = {
    nullptr, MakeMethodObject<Pkcs1Object<kPrivateKeyBlock, kPublicKeyBlock>>, &AlgRSAPrivateRaw};

}  // namespace Toolkit
