// The RSA primitives of RFC 8017, on blocks as long as the modulus.

#include <algorithm>

#include "frame/method_objects.h"
#include "keys/rsa_keys.h"
#include "modexp/mod_exp.h"
#include "rsa/blinding.h"

namespace Toolkit {
namespace {

constexpr uint32_t kMaxModulusBytes = 4096 / 8;

// Gathers the input into blocks, and leaves the arithmetic to Transform.
class RsaMethod : public CipherMethod {
 public:
  // Nothing is consumed unless there is room for every block that the input completes.
  int Update(Output out, Bytes in, const CryptoProgress* progress) final {
    const size_t k = m_block.size();
    if (!out.Announce((m_count + in.size()) / k * k)) return kResultOutputTooSmall;
    for (out.length = 0; m_count + in.size() >= k; out.length += BlockLength()) {
      const size_t missing = k - m_count;
      CopyTo(&m_block[std::exchange(m_count, 0)], in.first(missing));
      in = in.subspan(missing);
      TOOLKIT_TRY(MPStatusToToolkit(TransformBlock({out.data + out.length, k}, progress)));
    }
    CopyTo(&m_block[m_count], in);
    m_count += in.size();
    return kResultOk;
  }

  int Final(Output out) final {
    out.length = 0;
    return m_count == 0 ? kResultOk : kResultPartialBlock;
  }

  uint32_t BlockLength() const final { return static_cast<uint32_t>(m_block.size()); }

 protected:
  static int CheckModulus(const RsaPublicKey& key) {
    return key.modulus.length > kMaxModulusBytes ? kResultBadModulus : kResultOk;
  }

  static int LoadInteger(const CryptoItem& item, CryptoMPInt& x) {
    return MPStatusToToolkit(MPFromOctets(BytesOf(item), x));
  }

  int SetModulus(const RsaPublicKey& key) {
    TOOLKIT_TRY(LoadInteger(key.modulus, m_modulus));
    return m_block.Reset(key.modulus.length) ? kResultOk : kResultNoMemory;
  }

  // Answers an MPStatus, and may change `input`.
  virtual int Transform(CryptoMPInt& input, CryptoMPInt& output, const CryptoProgress* progress) = 0;

  const RSAArithmeticTable m_arithmetic = FillRSAArithmeticTable();
  CryptoMPInt m_modulus;
  CryptoMPInt m_publicExponent;

 private:
  int TransformBlock(MutableBytes out, const CryptoProgress* progress) {
    CryptoMPInt input, output;
    TOOLKIT_TRY(MPFromOctets(m_block, input));
    TOOLKIT_TRY(Transform(input, output, progress));
    return MPToOctetsFixed(output, out.size(), out);
  }

  HostArray<uint8_t> m_block;
  size_t m_count = 0;  // Bytes in m_block.
};

class PublicMethod final : public RsaMethod {
 public:
  static int Check(const MethodSetup& setup) { return CheckModulus(setup.Key<RsaPublicKey>()); }

  int Init(const MethodSetup& setup) override {
    const auto& key = setup.Key<RsaPublicKey>();
    TOOLKIT_TRY(SetModulus(key));
    TOOLKIT_TRY(LoadInteger(key.exponent, m_publicExponent));
    return MPIsOne(m_publicExponent) ? kResultBadExponent : kResultOk;
  }

 private:
  int Transform(CryptoMPInt& input, CryptoMPInt& output, const CryptoProgress* progress) override {
    return m_arithmetic.modExp(input, m_publicExponent, m_modulus, output, progress);
  }
};

// The constant of a private method's table.
enum Blinding : uint32_t { kPlain, kBlinded };

class PrivateMethod final : public RsaMethod {
 public:
  static int Check(const MethodSetup& setup) { return CheckModulus(setup.Key<RsaPrivateKey>().publicKey); }

  int Init(const MethodSetup& setup) override {
    const auto& key = setup.Key<RsaPrivateKey>();
    m_isBlinded = setup.constant == kBlinded;
    m_blindingsLeft = 0;
    TOOLKIT_TRY(SetModulus(key.publicKey));
    if (m_isBlinded) TOOLKIT_TRY(LoadInteger(key.publicKey.exponent, m_publicExponent));
    TOOLKIT_TRY(LoadIntegers(key.primes, m_primes));
    TOOLKIT_TRY(LoadIntegers(key.exponents, m_exponents));
    return LoadIntegers(key.coefficients, m_coefficients);
  }

 private:
  static int LoadIntegers(std::span<const CryptoItem> items, HostArray<CryptoMPInt>& integers) {
    if (!integers.Reset(items.size())) return kResultNoMemory;
    for (size_t i = 0; i < items.size(); ++i) TOOLKIT_TRY(LoadInteger(items[i], integers[i]));
    return kResultOk;
  }

  int Transform(CryptoMPInt& input, CryptoMPInt& output, const CryptoProgress* progress) override {
    if (MPCompare(input, m_modulus) >= 0) return kMPNotBelowModulus;
    if (m_isBlinded) TOOLKIT_TRY(Blind(input, progress));
    TOOLKIT_TRY(m_arithmetic.crtExp(input, m_primes, m_exponents, m_coefficients, output, progress));
    return m_isBlinded ? m_arithmetic.modMul(output, m_unblinder, m_modulus, output) : kMPOk;
  }

  // The input is multiplied by r^e, so the result comes out multiplied by r, which the unblinder undoes.
  int Blind(CryptoMPInt& input, const CryptoProgress* progress) {
    TOOLKIT_TRY(m_blindingsLeft == 0 ? RenewBlinding(input, progress) : SquareBlinding(progress));
    --m_blindingsLeft;
    return m_arithmetic.modMul(m_power, input, m_modulus, input);
  }

  // Derives r from this input, and raises and inverts it.
  int RenewBlinding(const CryptoMPInt& input, const CryptoProgress* progress) {
    CryptoMPInt r, power, unblinder;
    TOOLKIT_TRY(DeriveBlindingValue(m_primes[0], m_primes[1], input, BlockLength(), r));
    TOOLKIT_TRY(m_arithmetic.modExp(r, m_publicExponent, m_modulus, power, progress));
    TOOLKIT_TRY(m_arithmetic.modInverse(r, m_modulus, unblinder));
    return KeepBlinding(power, unblinder, kBlindingUses);
  }

  // The pair for r^2 follows from that for r. The progress is polled where a renewal raises r to e.
  int SquareBlinding(const CryptoProgress* progress) {
    TOOLKIT_TRY(MPCheckProgress(progress));
    CryptoMPInt power, unblinder;
    TOOLKIT_TRY(m_arithmetic.modMul(m_power, m_power, m_modulus, power));
    TOOLKIT_TRY(m_arithmetic.modMul(m_unblinder, m_unblinder, m_modulus, unblinder));
    return KeepBlinding(power, unblinder, m_blindingsLeft);
  }

  // Both halves of the pair change together, or neither does.
  int KeepBlinding(CryptoMPInt& power, CryptoMPInt& unblinder, int uses) {
    MPSwap(power, m_power);
    MPSwap(unblinder, m_unblinder);
    m_blindingsLeft = uses;
    return kMPOk;
  }

  // A pair serves this many blocks, each with its own square, before a new r is derived.
  static constexpr int kBlindingUses = 32;

  bool m_isBlinded = false;
  HostArray<CryptoMPInt> m_primes, m_exponents, m_coefficients;
  CryptoMPInt m_power, m_unblinder;  // r^e and 1 / r modulo n.
  int m_blindingsLeft = 0;           // Blocks that the pair may still serve; none before the first.
};

constexpr CryptoMethodEntry PublicEntry(Direction direction) {
  return {&Descriptor::AlgRSAPublicRaw, direction, &Descriptor::KeyFormatRSAPublic, &kTableOf<PublicMethod>};
}

template <Blinding kBlinding>
constexpr CryptoMethodEntry PrivateEntry(Direction direction) {
  return {&Descriptor::AlgRSAPrivateRaw, direction, &Descriptor::KeyFormatRSAPrivate,
          &kTableOf<PrivateMethod, kBlinding>};
}

}  // namespace

const CryptoKind Descriptor::AlgRSAPublicRaw = {nullptr, MakeMethodObject<CryptoBlockCipherObject>,
                                                &AlgRSAPublicRaw};
const CryptoKind Descriptor::AlgRSAPrivateRaw = {nullptr, MakeMethodObject<CryptoBlockCipherObject>,
                                                 &AlgRSAPrivateRaw};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodRSAPublicEncrypt = PublicEntry(Direction::kEncrypt);
constinit const CryptoMethodEntry kMethodRSAPublicDecrypt = PublicEntry(Direction::kDecrypt);
constinit const CryptoMethodEntry kMethodRSAPrivateEncrypt = PrivateEntry<kPlain>(Direction::kEncrypt);
constinit const CryptoMethodEntry kMethodRSAPrivateDecrypt = PrivateEntry<kPlain>(Direction::kDecrypt);
constinit const CryptoMethodEntry kMethodRSABlindedEncrypt = PrivateEntry<kBlinded>(Direction::kEncrypt);
constinit const CryptoMethodEntry kMethodRSABlindedDecrypt = PrivateEntry<kBlinded>(Direction::kDecrypt);
