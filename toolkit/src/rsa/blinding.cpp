/*
 * Hashes two primes and an input with MD5 into a seed and stretches it with the blinding
 * generator, so the same three numbers and length give the same value.
 */
#include "rsa/blinding.h"

#include <algorithm>

#include "base/results.h"
#include "random/generators.h"

namespace Toolkit {
namespace {

int Absorb(Md5& md5, const CryptoMPInt& x, MutableBytes buffer) {
  uint32_t count = 0;
  TOOLKIT_TRY(MPToOctets(x, buffer, count));
  md5.Update(buffer.first(count));
  return kMPOk;
}

}  // namespace

int DeriveBlindingValue(const CryptoMPInt& p, const CryptoMPInt& q, const CryptoMPInt& c,
                        size_t modulusLength, CryptoMPInt& r) {
  HostArray<uint8_t> buffer;
  // One buffer takes the octets of q, c and p in turn and at last the generated value, so it has
  // to fit the longest.
  if (!buffer.Reset(std::max(modulusLength, std::max(p.length, q.length) * sizeof(Word)))) return kMPNoMemory;

  // The seed is MD5(p, MD5(q, c)), with each prime padded to whole blocks.
  Md5 md5;
  Md5::Value digest;
  TOOLKIT_TRY(Absorb(md5, q, buffer));
  TOOLKIT_TRY(Absorb(md5.PadWithZeros(), c, buffer));
  md5.Final(digest.data());
  TOOLKIT_TRY(Absorb(md5, p, buffer));
  md5.PadWithZeros().Update(digest).Final(digest.data());

  BlindingGenerator generator;
  generator.Seed(digest);
  const MutableBytes value = MutableBytes(buffer).first(modulusLength);
  generator.Generate(value);
  // With a zero top byte the value stays below any number that fills all modulusLength bytes.
  value[0] = 0;
  return MPFromOctets(value, r);
}

}  // namespace Toolkit
