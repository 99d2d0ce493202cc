// An Authenticode signature is PKCS #7 signed data with one signer and this content:
//
//   SpcIndirectDataContent ::= SEQUENCE {
//     data           SEQUENCE { type OBJECT IDENTIFIER, value ANY OPTIONAL },
//     messageDigest  DigestInfo }
#include "vxplatform/trust/trust.h"

#include <algorithm>
#include <new>
#include <optional>

#include "trust/certificate_chain.h"
#include "trust/distrust.h"
#include "trust/libcrypto.h"
#include "trust/signatures.h"
#include "trust/signed_image.h"
#include "trust/timestamp.h"
#include "vxplatform/time/clock.h"

namespace Platform {
namespace {

constexpr std::string_view kIndirectDataId = "1.3.6.1.4.1.311.2.1.4";
constexpr std::string_view kPeImageDataId = "1.3.6.1.4.1.311.2.1.15";

// Takes a SEQUENCE off the front of `rest`, and answers what is inside it.
Bytes TakeSequence(Bytes& rest) {
  // ASN1_get_object moves `inside` past the tag and length, to the first byte of the contents.
  const BYTE* inside = rest.data();
  long length = 0;
  int tag = 0, tagClass = 0;
  const int form = ASN1_get_object(&inside, &length, &tag, &tagClass, std::ssize(rest));
  // The exact comparison also refuses the error bit and the bit for an indefinite length, so
  // `length` is known and lies within `rest` from here on.
  Insist(form == V_ASN1_CONSTRUCTED && tag == V_ASN1_SEQUENCE && tagClass == V_ASN1_UNIVERSAL,
         TRUST_E_NOSIGNATURE);
  // Skips header and contents together: a header of 2 bytes with a length of 3 moves `rest` on by
  // 5.
  rest = rest.subspan(inside - rest.data() + length);
  return {inside, static_cast<size_t>(length)};
}

// The object with which `bytes` begins.
template <typename Object, auto release, auto decode>
Owned<Object, release> Decoded(Bytes bytes) {
  const BYTE* next = bytes.data();
  Owned<Object, release> object(decode(nullptr, &next, std::ssize(bytes)));
  // Bytes left over behind the object are accepted here, unlike in the decoding of timestamps.
  Insist(object != nullptr, TRUST_E_NOSIGNATURE);
  return object;
}

// What the signer has signed: the content without its own tag and length.
Bytes SignedContentOf(const PKCS7& message) {
  const PKCS7& content = *message.d.sign->contents;
  Insist(
      TextOf(content.type) == kIndirectDataId && content.d.other && content.d.other->type == V_ASN1_SEQUENCE,
      TRUST_E_NOSIGNATURE);
  // The value is still encoded with its header, which TakeSequence removes. The result points into
  // `message`, so it must not be used after the message is freed.
  Bytes encoded = BytesOf(content.d.other->value.sequence);
  return TakeSequence(encoded);
}

// Compares the image with the digest that the signed content names. It proves something only once
// the signature over `content` has been checked, as Judge does first.
void CheckImageDigest(const SignedImage& image, Bytes content) {
  // TakeSequence moves the local `content` past the data part, which leaves it at the DigestInfo
  // decoded below. These two steps cannot change places.
  const auto type = Decoded<ASN1_OBJECT, ASN1_OBJECT_free, d2i_ASN1_OBJECT>(TakeSequence(content));
  Insist(TextOf(type.get()) == kPeImageDataId, TRUST_E_NOSIGNATURE);

  const auto digestInfo = Decoded<X509_SIG, X509_SIG_free, d2i_X509_SIG>(content);
  const X509_ALGOR* algorithm = nullptr;
  const ASN1_OCTET_STRING* digest = nullptr;
  X509_SIG_get0(digestInfo.get(), &algorithm, &digest);
  // The image is hashed with the algorithm named in the signature, after AcceptedDigest has had
  // its say on it. Digests of different lengths compare as unequal.
  Insist(std::ranges::equal(image.Digest(AcceptedDigest(*algorithm)), BytesOf(digest)), TRUST_E_BAD_DIGEST);
}

// Works from the signature inwards: one signer, its certificate, its signature over the content,
// then the image against that content. The certificate chain comes last and gives the verdict.
HRESULT Judge(const SignedImage& image, Bytes signature) {
  const OwnedMessage message = ParseSignedMessage(signature);
  Insist(message && sk_PKCS7_SIGNER_INFO_num(message->d.sign->signer_info) == 1, TRUST_E_NOSIGNATURE);
  PKCS7_SIGNER_INFO& signer = *sk_PKCS7_SIGNER_INFO_value(message->d.sign->signer_info, 0);
  X509& certificate = CertificateOf(signer, message->d.sign->cert);

  const Bytes content = SignedContentOf(*message);
  CheckSignature(*message, signer, certificate, content, kIndirectDataId);
  CheckImageDigest(image, content);

  // One reading of the clock serves both as the latest time a stamp may give and as the time used
  // without one.
  const int64_t now = UtcSeconds();
  // For a certificate valid from 100 to 200, a stamp at 150 has the chain judged at 150 even when
  // it is now 300. With lifetime signing the stamp is not even read, and the chain is judged at
  // 300.
  const std::optional<int64_t> stamped =
      IsForLifetimeSigning(certificate) ? std::nullopt : StampedTime(*message, signer, now);
  return JudgeChain(certificate, message->d.sign->cert, Usage::kSigningCode, stamped.value_or(now));
}

}  // namespace
}  // namespace Platform

using namespace Platform;

// Failures below arrive as exceptions and are turned into result codes here. The action is tested
// before `data`, so an unknown action with null data gives TRUST_E_PROVIDER_UNKNOWN.
HRESULT WinVerifyTrust(const GUID& action, WINTRUST_DATA* data) try {
  if (action != WINTRUST_ACTION_GENERIC_VERIFY_V2) return TRUST_E_PROVIDER_UNKNOWN;
  if (!data) return E_INVALIDARG;
  // Cleared first, so that a failure before the reading does not leave the signature of an earlier
  // call.
  data->signature.clear();

  // Declared before the first use of libcrypto, and so destroyed after the image and all that
  // Judge makes.
  const ErrorQueueGuard guard;
  const SignedImage image(data->hFile);
  // Stored before it is judged, so the caller has the signature even when the verdict is a
  // refusal.
  data->signature = image.ReadSignature();
  return Judge(image, data->signature);
} catch (const Distrust& distrust) {
  return distrust.reason;
} catch (const std::bad_alloc&) {
  return E_OUTOFMEMORY;
}
