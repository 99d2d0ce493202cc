// The stream cipher RC4.

#include <array>
#include <numeric>

#include "frame/method_objects.h"

namespace Toolkit {
namespace {

// Once keyed, `s` is a permutation of the values 0 to 255, which the stream changes only by
// exchanging entries. The two indices are bytes, so they wrap from 255 to 0 by themselves.
struct RC4State {
  bool isKeyed = false;
  uint8_t i = 0, j = 0;
  std::array<uint8_t, 256> s{};
};

// Needs a key of at least one byte, because the key is repeated with a modulo by its length. Bytes
// beyond the 256th would have no effect. Assigning a new state also sets both indices back to 0.
void RC4KeySetup(RC4State& state, Bytes key) {
  state = {.isKeyed = true};
  std::iota(state.s.begin(), state.s.end(), 0);
  uint8_t other = 0;
  for (size_t k = 0; k < state.s.size(); ++k) {
    other += state.s[k] + key[k % key.size()];
    std::swap(state.s[k], state.s[other]);
  }
}

// Encrypts and decrypts alike, since both XOR the same key stream. The indices are kept between
// calls, so data may be split at any point. The checks come before any change, and empty input
// succeeds even without a key.
int RC4Stream(RC4State& state, Output out, Bytes in) {
  if (in.size() > out.capacity) return kResultOutputTooSmall;
  if (!in.empty() && !state.isKeyed) return kResultBadMode;
  out.length = static_cast<uint32_t>(in.size());

  uint8_t i = state.i, j = state.j;
  for (const uint8_t byte : in) {
    const uint8_t atI = state.s[++i];
    const uint8_t atJ = state.s[j += atI];
    // The key stream byte is found through the sum of the two exchanged values, which is the same
    // before and after the exchange.
    state.s[i] = atJ;
    state.s[j] = atI;
    *out.data++ = byte ^ state.s[static_cast<uint8_t>(atI + atJ)];
  }
  state.i = i;
  state.j = j;
  return kResultOk;
}

// Clears the state whether or not it was keyed. A second call, or more data without a new Init,
// therefore gets kResultBadMode.
int RC4Final(RC4State& state, Output out) {
  const bool wasKeyed = state.isKeyed;
  state = {};
  out.length = 0;
  return wasKeyed ? kResultOk : kResultBadMode;
}

class Rc4Method final : public CipherMethod {
 public:
  static int Check(const MethodSetup& setup) {
    constexpr uint32_t kMaxKeyBytes = 256;
    const uint32_t length = setup.Key<CryptoItem>().length;
    return length == 0 || length > kMaxKeyBytes ? kResultBadKeyLength : kResultOk;
  }

  int Init(const MethodSetup& setup) override {
    RC4KeySetup(m_state, BytesOf(setup.Key<CryptoItem>()));
    return kResultOk;
  }

  int Update(Output out, Bytes in, const CryptoProgress*) override { return RC4Stream(m_state, out, in); }
  int Final(Output out) override { return RC4Final(m_state, out); }
  uint32_t BlockLength() const override { return 1; }

 private:
  RC4State m_state;
};

constexpr CryptoMethodEntry Rc4Entry(Direction direction) {
  return {&Descriptor::AlgRC4, direction, &Descriptor::KeyFormatRaw, &kTableOf<Rc4Method>};
}

}  // namespace

// No parameter function is given, as RC4 takes nothing but a key.
const CryptoKind Descriptor::AlgRC4 = {nullptr, MakeMethodObject<CryptoBlockCipherObject>, &AlgRC4};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodRC4Encrypt = Rc4Entry(Direction::kEncrypt);
constinit const CryptoMethodEntry kMethodRC4Decrypt = Rc4Entry(Direction::kDecrypt);
