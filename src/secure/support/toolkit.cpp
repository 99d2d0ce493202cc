/*
 * Holds the table of what each digest and cipher kind needs, and makes and destroys the toolkit's
 * objects. TraitsOf looks a kind up, and the getter found there goes to MakeAlgorithm, whose
 * result frees itself through ToolkitDeleter.
 */
#include "secure/support/toolkit.h"

#include <algorithm>

namespace SCE {
namespace {

// Kind::kNone must stay first, as TraitsOf falls back on that row; the others may stand in any
// order. The empty braces leave growth unset for the RSA kinds, whose output is sized by the key
// instead.
constexpr KindTraits kKinds[] = {
    // kind, getter, growth, overhead, draws when encrypting, draws when decrypting
    {Kind::kNone, nullptr},
    {Kind::AlgSHA1, AlgSHA1},
    {Kind::AlgMD5, AlgMD5},
    {Kind::AlgSHA256, AlgSHA256},
    {Kind::AlgCBCAESPad, AlgCBCAESPad, 32},
    {Kind::AlgRC4, AlgRC4, 0},
    {Kind::AlgRC5CBC, AlgRC5CBC, 16},
    {Kind::AlgRC5CBCPad, AlgRC5CBCPad, 16},
    {Kind::AlgRSAPKCS1Public, AlgRSAPKCS1Public, {}, kPKCS1Overhead, true, false},
    {Kind::AlgRSAPKCS1Private, AlgRSAPKCS1Private, {}, kPKCS1Overhead, false, false},
    {Kind::AlgRSAOAEPPublic, AlgRSAOAEPPublic, {}, kOAEPOverhead, true, true},
    {Kind::AlgRSAOAEPPrivate, AlgRSAOAEPPrivate, {}, kOAEPOverhead, true, true},
    {Kind::AlgRSAOAEPPrivateBER, AlgRSAOAEPPrivateBER},
    {Kind::AlgRSAPublicRaw, AlgRSAPublicRaw, {}, kPKCS1Overhead, true, true},
    {Kind::AlgRSAPrivateRaw, AlgRSAPrivateRaw, {}, kPKCS1Overhead, true, true},
};

}  // namespace

void ToolkitDeleter::operator()(CryptoAlgorithm* algorithm) const { CryptoDestroyAlgorithm(&algorithm); }
void ToolkitDeleter::operator()(CryptoKey* key) const { CryptoDestroyKey(&key); }

const KindTraits& TraitsOf(Kind kind) {
  const auto* found = std::ranges::find(kKinds, kind, &KindTraits::kind);
  return found != std::end(kKinds) ? *found : kKinds[0];
}

ToolkitPtr<CryptoAlgorithm> MakeAlgorithm(CryptoKindGetter kind, const void* parameter) {
  CryptoAlgorithm* created = nullptr;
  // A null getter, as in the kNone row, ends here before anything is created.
  if (!kind || CryptoCreateAlgorithm(&created) != kCryptoOk) return nullptr;
  // Owned before the next call, so that a refusal there still destroys the object.
  ToolkitPtr<CryptoAlgorithm> algorithm(created);
  if (CryptoSetAlgorithmInfo(created, kind, parameter) != kCryptoOk) return nullptr;
  return algorithm;
}

}  // namespace SCE
