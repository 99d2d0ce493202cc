/*
 * Adapts the three block digests to the DigestMethod interface and defines a kind and a method
 * entry for each. One template serves them all, and the digest object inside it carries the
 * message state from Update to Final.
 */
#include "digests/digests.h"

#include <type_traits>

#include "frame/method_objects.h"

namespace Toolkit {
namespace {

template <class Digest>
class BlockDigestMethod final : public DigestMethod {
 public:
  // A new digest is already in its initial state, and Final puts it back there.
  int Init(const MethodSetup&) override { return kResultOk; }

  int Update(Bytes in) override {
    m_digest.Update(in);
    return kResultOk;
  }

  int Final(Output out) override {
    // Only MD5 tells a caller who lacks room how much is needed.
    const bool fits = out.capacity >= OutputLength();
    if (fits || std::is_same_v<Digest, Md5>) out.length = OutputLength();
    // Returns before the digest is touched, so Final can be repeated with a larger buffer.
    if (!fits) return kResultOutputTooSmall;
    m_digest.Final(out.data);
    return kResultOk;
  }

  uint32_t OutputLength() const override { return Digest::kSize; }

 private:
  Digest m_digest;
};

template <class Digest>
constexpr CryptoMethodEntry DigestEntry(const CryptoKind& kind) {
  return {&kind, Direction::kDecrypt, nullptr, &kTableOf<BlockDigestMethod<Digest>>};
}

}  // namespace

const CryptoKind Descriptor::AlgMD5 = {nullptr, MakeMethodObject<DigestObject>, &AlgMD5};
const CryptoKind Descriptor::AlgSHA1 = {nullptr, MakeMethodObject<DigestObject>, &AlgSHA1};
const CryptoKind Descriptor::AlgSHA256 = {nullptr, MakeMethodObject<DigestObject>, &AlgSHA256};

}  // namespace Toolkit

using namespace Toolkit;

// constinit guarantees that no start-up code is needed to fill the entries.
constinit const CryptoMethodEntry kMethodMD5 = DigestEntry<Md5>(Descriptor::AlgMD5);
constinit const CryptoMethodEntry kMethodSHA1 = DigestEntry<Sha1>(Descriptor::AlgSHA1);
constinit const CryptoMethodEntry kMethodSHA256 = DigestEntry<Sha256>(Descriptor::AlgSHA256);
