// Shamir's threshold sharing, byte by byte. Each byte of the secret is the value at 0 of a random polynomial;
// a share holds the values of all those polynomials at its own number, and then that number.

#include <array>
#include <cstdint>

#include "base/gf256.h"
#include "frame/method_objects.h"

namespace Toolkit {
namespace {

constexpr GF256 kField(0x11D, 2);
constexpr uint32_t kMinThreshold = 2;
constexpr uint32_t kMaxShares = 255;

using Row = std::array<uint8_t, kMaxShares>;

uint8_t DotProduct(const uint8_t* a, const uint8_t* b, size_t count) {
  uint8_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum ^= kField.Multiply(a[i], b[i]);
  return sum;
}

// The Lagrange coefficients with which values at `numbers` add up to the value at 0.
Row WeightsAtZero(Bytes numbers) {
  Row weights{};
  for (size_t k = 0; k < numbers.size(); ++k) {
    uint8_t numerator = 1;
    uint8_t denominator = 1;
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (i == k) continue;
      numerator = kField.Multiply(numerator, numbers[i]);
      denominator = kField.Multiply(denominator, numbers[i] ^ numbers[k]);
    }
    weights[k] = kField.Multiply(numerator, kField.Inverse(denominator));
  }
  return weights;
}

// Sound weights keep a polynomial's constant term and cancel every other. A repeated number spoils that.
bool AreSound(const Row& weights, Bytes numbers) {
  Row powers;
  powers.fill(1);
  for (size_t degree = 0; degree < numbers.size(); ++degree) {
    if (DotProduct(weights.data(), powers.data(), numbers.size()) != (degree == 0 ? 1 : 0)) return false;
    for (size_t k = 0; k < numbers.size(); ++k) powers[k] = kField.Multiply(powers[k], numbers[k]);
  }
  return true;
}

class SharingObject final : public CipherObject {
 public:
  SharingObject(const CryptoKind*, const void* threshold)
      : m_threshold(*static_cast<const uint32_t*>(threshold)) {}

  bool IsInitialised() const override { return m_initialised; }
  int MissingInputStatus() const override { return kCryptoBadData; }

  int Init(const InitRequest&) override {
    m_initialised = true;
    m_count = 0;
    return kCryptoOk;
  }

  int Update(Output out, Bytes in, const CipherCall& call) override {
    out.length = 0;
    if (m_count == 0) m_pass = call.direction;
    if (in.empty() || m_pass != call.direction) return kCryptoBadData;
    return m_pass == Direction::kEncrypt ? WriteShare(out, in, call) : TakeShare(in);
  }

  int Final(Output out, const CipherCall& call) override {
    const bool isComplete = m_pass == call.direction && m_count >= m_threshold;
    if (call.direction == Direction::kEncrypt) {
      out.length = 0;
      if (!isComplete) return kCryptoBadShareCount;
    } else {
      TOOLKIT_TRY(isComplete ? WriteSecret(out) : kCryptoTooFewShares);
    }
    m_count = 0;
    return kCryptoOk;
  }

 private:
  int DrawCoefficients(Bytes secret, const CipherCall& call) {
    const uint64_t count = uint64_t{m_threshold - 1} * secret.size();
    if (count > UINT32_MAX || !m_buffer.Reset(count)) return kCryptoNoMemory;
    m_secret = secret;
    return CryptoGenerateRandomBytes(call.random, m_buffer.data(), static_cast<uint32_t>(count),
                                     call.progress);
  }

  int WriteShare(Output out, Bytes secret, const CipherCall& call) {
    if (m_count == 0) TOOLKIT_TRY(DrawCoefficients(secret, call));
    if (secret.data() != m_secret.data() || secret.size() != m_secret.size()) return kCryptoBadData;
    if (!out.Announce(secret.size() + 1)) return kCryptoOutputTooSmall;
    if (m_count == kMaxShares) return kCryptoBadShareCount;

    const auto number = static_cast<uint8_t>(++m_count);
    const size_t degree = m_threshold - 1;
    Row powers = {number};
    for (size_t i = 1; i < degree; ++i) powers[i] = kField.Multiply(powers[i - 1], number);
    for (size_t j = 0; j < secret.size(); ++j) {
      out.data[j] = secret[j] ^ DotProduct(&m_buffer[j * degree], powers.data(), degree);
    }
    out.data[secret.size()] = number;
    return kCryptoOk;
  }

  int TakeShare(Bytes share) {
    if (m_count == 0 && !m_buffer.Reset(m_threshold * share.size())) return kCryptoNoMemory;
    if (m_count == m_threshold) return kCryptoOk;
    if (m_threshold * share.size() != m_buffer.size()) return kCryptoBadLength;
    for (size_t j = 0; j < share.size(); ++j) m_buffer[j * m_threshold + m_count] = share[j];
    ++m_count;
    return kCryptoOk;
  }

  int WriteSecret(Output out) const {
    if (!out.Announce(m_buffer.size() / m_threshold - 1)) return kCryptoOutputTooSmall;
    const Bytes numbers = Bytes(m_buffer).last(m_threshold);
    const Row weights = WeightsAtZero(numbers);
    if (!AreSound(weights, numbers)) return kCryptoBadData;
    for (size_t j = 0; j < out.length; ++j) {
      out.data[j] = DotProduct(&m_buffer[j * m_threshold], weights.data(), m_threshold);
    }
    return kCryptoOk;
  }

  const uint32_t m_threshold;
  bool m_initialised = false;
  Direction m_pass = Direction::kDecrypt;
  uint32_t m_count = 0;  // Shares written or taken in this pass.
  Bytes m_secret;        // Only compared, never read: the caller hands it in again for each share.
  // One row for each byte position: its coefficients while splitting, its byte of every share while joining.
  HostArray<uint8_t> m_buffer;
};

int SetThreshold(const void* parameter, AllocationList& memory, const void*& copy) {
  const auto* threshold = static_cast<const uint32_t*>(parameter);
  if (!threshold || *threshold < kMinThreshold || *threshold > kMaxShares) return kCryptoBadParameter;
  copy = memory.New(*threshold);
  return copy ? kCryptoOk : kCryptoNoMemory;
}

}  // namespace

const CryptoKind Descriptor::AlgThresholdShares = {SetThreshold, MakeMethodObject<SharingObject>, nullptr};

}  // namespace Toolkit
