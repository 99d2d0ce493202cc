/*
 * Implements two generators that share their way of seeding and a big-endian counter step. Seeding
 * only gathers material, which is hashed into the state when bytes are next asked for. One
 * generator runs a key through SHA-1, adds each block back into the key, and can bring the whole
 * output into a range given by q. The other hands out MD5 digests of a counter.
 */
#include "random/generators.h"

#include "frame/method_objects.h"
#include "integers/mp_int.h"
#include "integers/mp_modular.h"

namespace Toolkit {
namespace {

// number = number + addend + 1, both big-endian. A carry out of the top is lost.
void AddPlusOne(MutableBytes number, Bytes addend) {
  // The carry starts at 1 to supply the + 1. For the bytes 00 FF and the addend 01 the lowest sum
  // is 1 + 255 + 1 = 257, which leaves 01 01.
  unsigned carry = 1;
  for (size_t i = 1; i <= number.size(); ++i) {
    uint8_t& byte = number[number.size() - i];
    carry += byte + (i <= addend.size() ? addend[addend.size() - i] : 0);
    byte = static_cast<uint8_t>(carry);
    carry >>= 8;
  }
}

class Sha1RandomMethod final : public RandomMethod {
 public:
  int Init(const MethodSetup& setup) override {
    if (!setup.parameter) return kResultOk;
    const auto& record = setup.Parameter<CryptoSeedRecord>();
    if (record.qLength != 0) TOOLKIT_TRY(MPStatusToToolkit(MPFromOctets({record.q, record.qLength}, m_q)));
    if (!m_xkey.Reset(record.xkeyLength)) return kResultNoMemory;
    CopyTo(m_xkey.data(), {record.xkey, record.xkeyLength});
    return kResultOk;
  }

  int Seed(Bytes in) override {
    m_seed.Seed(in);
    return kResultOk;
  }

  int Generate(MutableBytes out) override {
    m_seed.Settle();
    if (out.empty()) return kResultOk;

    const MutableBytes xkey = PrepareKey();
    Sha1 sha1;
    Sha1::Value block;
    for (size_t done = 0; done < out.size(); done += block.size()) {
      sha1.Update(xkey).PadWithZeros().TakeState(block.data());
      CopyTo(&out[done], Bytes(block).first(std::min(block.size(), out.size() - done)));
      // The key is a view of m_xkey or of the state itself, so this step lasts, and the next block
      // or call starts from a changed key.
      AddPlusOne(xkey, block);
    }
    return m_q.length == 0 ? kResultOk : BringBelowQ(out);
  }

 private:
  // The caller's seed key with the state mixed in, or else the state itself.
  MutableBytes PrepareKey() {
    const MutableBytes state = m_seed.State();
    if (m_xkey.size() == 0) return state;
    for (size_t i = 0; i < state.size(); ++i) m_xkey[i] ^= state[i];
    return m_xkey;
  }

  // number = number mod (q - 1) + 1. The integers' statuses pass unmapped, and so count as internal errors.
  int BringBelowQ(MutableBytes number) const {
    // The result lies between 1 and q - 1: with q = 11, 25 becomes 25 mod 10 + 1 = 6, and 20
    // becomes 1.
    CryptoMPInt range, value;
    TOOLKIT_TRY(MPCopy(m_q, range));
    TOOLKIT_TRY(MPSubWord(1, range));
    TOOLKIT_TRY(MPFromOctets(number, value));
    TOOLKIT_TRY(MPMod(value, range, value));
    TOOLKIT_TRY(MPAddWord(1, value));
    return MPToOctetsFixed(value, number.size(), number);
  }

  SeededState<Sha1> m_seed;
  CryptoMPInt m_q;
  HostArray<uint8_t> m_xkey;
};

int SetSeedRecord(const void* parameter, AllocationList& memory, const void*& copy) {
  if (!parameter) return kCryptoOk;
  CryptoSeedRecord record = *static_cast<const CryptoSeedRecord*>(parameter);
  // PrepareKey XORs a whole digest into the key, and Generate hashes the key as one block, which
  // sets the shortest and the longest length.
  const bool isKeyUsable =
      record.xkey && record.xkeyLength >= Sha1::kSize && record.xkeyLength <= kDigestBlockSize;
  if ((record.xkeyLength != 0 && !isKeyUsable) || (record.qLength != 0 && !record.q))
    return kCryptoBadParameter;

  record.q = memory.Copy({record.q, record.qLength});
  record.xkey = memory.Copy({record.xkey, record.xkeyLength});
  copy = record.q && record.xkey ? memory.New(record) : nullptr;
  return copy ? kCryptoOk : kCryptoNoMemory;
}

}  // namespace

void BlindingGenerator::Generate(MutableBytes out) {
  // A new seed discards the rest of the old block. Without one, leftover bytes serve the next
  // call, so two calls for 10 bytes give what one call for 20 would.
  if (m_counter.Settle()) m_unused = 0;
  for (uint8_t& byte : out) {
    if (m_unused == 0) {
      Md5().Update(m_counter.State()).Final(m_block.data());
      AddPlusOne(m_counter.State(), {});
      m_unused = m_block.size();
    }
    byte = m_block[m_block.size() - m_unused--];
  }
}

const CryptoKind Descriptor::AlgSHA1Random = {SetSeedRecord, MakeMethodObject<RandomObject>, &AlgSHA1Random};

}  // namespace Toolkit

using namespace Toolkit;

const CryptoMethodEntry kMethodSHA1Random = {&Descriptor::AlgSHA1Random, Direction::kDecrypt, nullptr,
                                             &kTableOf<Sha1RandomMethod>};
