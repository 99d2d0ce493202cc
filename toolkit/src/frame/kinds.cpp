/*
 * Hands out the addresses of static records through getters that callers pass to
 * CryptoSetAlgorithmInfo and CryptoSetKeyInfo. Each getter goes through the Hand overload for its
 * record type, which stores the address and answers that type's success value. No record is
 * copied, and CryptoKey::Fetch relies on this when it compares formats by address. The getters
 * share their names with the records, so the records are reached through the Descriptor qualifier.
 */
#include "vxtoolkit/kinds.h"

#include "frame/descriptors.h"

namespace Descriptor = Toolkit::Descriptor;

namespace {

int Hand(const CryptoKind& descriptor, const CryptoKind** kind) {
  *kind = &descriptor;
  // Success for a kind: CryptoSetAlgorithmInfo takes a nonzero answer as a failed getter.
  return 0;
}

int Hand(const CryptoKeyFormat& descriptor, const CryptoKeyFormat** format) {
  *format = &descriptor;
  // Success for a key format is nonzero: CryptoSetKeyInfo takes 0 as a failed getter, so the two
  // overloads must not be made to agree.
  return 1;
}

}  // namespace

int KeyFormatRaw(const CryptoKeyFormat** format) { return Hand(Descriptor::KeyFormatRaw, format); }
int KeyFormatRSAPrivateBER(const CryptoKeyFormat** format) {
  return Hand(Descriptor::KeyFormatRSAPrivateBER, format);
}
int KeyFormatRSAPublicBER(const CryptoKeyFormat** format) {
  return Hand(Descriptor::KeyFormatRSAPublicBER, format);
}

int AlgMD5(const CryptoKind** kind) { return Hand(Descriptor::AlgMD5, kind); }
int AlgSHA1(const CryptoKind** kind) { return Hand(Descriptor::AlgSHA1, kind); }
int AlgSHA256(const CryptoKind** kind) { return Hand(Descriptor::AlgSHA256, kind); }
int AlgSHA1Random(const CryptoKind** kind) { return Hand(Descriptor::AlgSHA1Random, kind); }
int AlgRFC1113(const CryptoKind** kind) { return Hand(Descriptor::AlgRFC1113, kind); }
int AlgCBCAESPad(const CryptoKind** kind) { return Hand(Descriptor::AlgCBCAESPad, kind); }
int AlgRC5CBC(const CryptoKind** kind) { return Hand(Descriptor::AlgRC5CBC, kind); }
int AlgRC5CBCPad(const CryptoKind** kind) { return Hand(Descriptor::AlgRC5CBCPad, kind); }
int AlgRC4(const CryptoKind** kind) { return Hand(Descriptor::AlgRC4, kind); }
int AlgRSAPublicRaw(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAPublicRaw, kind); }
int AlgRSAPrivateRaw(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAPrivateRaw, kind); }
int AlgRSAPKCS1Public(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAPKCS1Public, kind); }
int AlgRSAPKCS1Private(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAPKCS1Private, kind); }
int AlgRSAOAEPPublic(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAOAEPPublic, kind); }
int AlgRSAOAEPPrivate(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAOAEPPrivate, kind); }
int AlgRSAOAEPPrivateBER(const CryptoKind** kind) { return Hand(Descriptor::AlgRSAOAEPPrivateBER, kind); }
int AlgThresholdShares(const CryptoKind** kind) { return Hand(Descriptor::AlgThresholdShares, kind); }
