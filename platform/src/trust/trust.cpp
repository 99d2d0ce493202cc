// An Authenticode signature is PKCS #7 signed data with one signer and this content:
//
//   SpcIndirectDataContent ::= SEQUENCE {
//     data           SEQUENCE { type OBJECT IDENTIFIER, value ANY OPTIONAL },
//     messageDigest  DigestInfo }
#include "vxplatform/trust.h"

#include <algorithm>
#include <new>

#include "trust/certificate_chain.h"
#include "trust/distrust.h"
#include "trust/libcrypto.h"
#include "trust/signed_image.h"

namespace Platform {
namespace {

using Bytes = std::span<const BYTE>;

constexpr std::string_view kIndirectDataId = "1.3.6.1.4.1.311.2.1.4";
constexpr std::string_view kPeImageDataId = "1.3.6.1.4.1.311.2.1.15";

Bytes BytesOf(const ASN1_STRING* string) {
  return {ASN1_STRING_get0_data(string), static_cast<size_t>(ASN1_STRING_length(string))};
}

// Takes a SEQUENCE off the front of `rest`, and answers what is inside it.
Bytes TakeSequence(Bytes& rest) {
  const BYTE* inside = rest.data();
  long length = 0;
  int tag = 0, tagClass = 0;
  const int form = ASN1_get_object(&inside, &length, &tag, &tagClass, std::ssize(rest));
  Insist(form == V_ASN1_CONSTRUCTED && tag == V_ASN1_SEQUENCE && tagClass == V_ASN1_UNIVERSAL,
         TRUST_E_NOSIGNATURE);
  rest = rest.subspan(inside - rest.data() + length);
  return {inside, static_cast<size_t>(length)};
}

// The object with which `bytes` begins.
template <typename Object, auto release, auto decode>
Owned<Object, release> Decoded(Bytes bytes) {
  const BYTE* next = bytes.data();
  Owned<Object, release> object(decode(nullptr, &next, std::ssize(bytes)));
  Insist(object != nullptr, TRUST_E_NOSIGNATURE);
  return object;
}

const EVP_MD* AcceptedDigest(const X509_ALGOR& algorithm) {
  const int id = OBJ_obj2nid(algorithm.algorithm);
  Insist(id == NID_sha1 || id == NID_sha256 || id == NID_sha384 || id == NID_sha512, NTE_BAD_ALGID);
  return EVP_get_digestbynid(id);
}

// What the signer has signed: the content without its own tag and length.
Bytes SignedContentOf(const PKCS7& message) {
  const PKCS7& content = *message.d.sign->contents;
  Insist(
      TextOf(content.type) == kIndirectDataId && content.d.other && content.d.other->type == V_ASN1_SEQUENCE,
      TRUST_E_NOSIGNATURE);
  Bytes encoded = BytesOf(content.d.other->value.sequence);
  return TakeSequence(encoded);
}

void CheckImageDigest(const SignedImage& image, Bytes content) {
  const auto type = Decoded<ASN1_OBJECT, ASN1_OBJECT_free, d2i_ASN1_OBJECT>(TakeSequence(content));
  Insist(TextOf(type.get()) == kPeImageDataId, TRUST_E_NOSIGNATURE);

  const auto digestInfo = Decoded<X509_SIG, X509_SIG_free, d2i_X509_SIG>(content);
  const X509_ALGOR* algorithm = nullptr;
  const ASN1_OCTET_STRING* digest = nullptr;
  X509_SIG_get0(digestInfo.get(), &algorithm, &digest);
  Insist(std::ranges::equal(image.Digest(AcceptedDigest(*algorithm)), BytesOf(digest)), TRUST_E_BAD_DIGEST);
}

// Ids are compared byte for byte, as the readers of a SignedMessage do. By libcrypto's looser rule we could
// judge one certificate while they read the names of another.
X509& CertificateOf(const PKCS7_SIGNER_INFO& signer, const STACK_OF(X509) * certificates) {
  const CERT_ISSUER_SERIAL_NUMBER id = IdOf(signer);
  for (int i = 0; i < sk_X509_num(certificates); ++i) {
    if (X509& certificate = *sk_X509_value(certificates, i); IdOf(certificate) == id) return certificate;
  }
  throw Distrust{TRUST_E_NO_SIGNER_CERT};
}

void CheckSignature(PKCS7& message, PKCS7_SIGNER_INFO& signer, X509& certificate, Bytes content) {
  // Without this the signer may have meant the same bytes as content of another type.
  const ASN1_TYPE* type = PKCS7_get_signed_attribute(&signer, NID_pkcs9_contentType);
  Insist(type && type->type == V_ASN1_OBJECT && TextOf(type->value.object) == kIndirectDataId,
         TRUST_E_NOSIGNATURE);

  // libcrypto takes the content's digest from a filter through which the content has passed.
  const Owned<BIO, BIO_free_all> digesting(BIO_new(BIO_f_md()));
  Insist(digesting && BIO_push(digesting.get(), BIO_new(BIO_s_null())), E_OUTOFMEMORY);
  const int size = static_cast<int>(content.size());
  Insist(BIO_set_md(digesting.get(), AcceptedDigest(*signer.digest_alg)) > 0 &&
             BIO_write(digesting.get(), content.data(), size) == size &&
             PKCS7_signatureVerify(digesting.get(), &message, &signer, &certificate) == 1,
         TRUST_E_BAD_DIGEST);
}

HRESULT Judge(const SignedImage& image, Bytes signature) {
  const OwnedMessage message = ParseSignedMessage(signature);
  Insist(message && sk_PKCS7_SIGNER_INFO_num(message->d.sign->signer_info) == 1, TRUST_E_NOSIGNATURE);
  PKCS7_SIGNER_INFO& signer = *sk_PKCS7_SIGNER_INFO_value(message->d.sign->signer_info, 0);
  X509& certificate = CertificateOf(signer, message->d.sign->cert);

  const Bytes content = SignedContentOf(*message);
  CheckSignature(*message, signer, certificate, content);
  CheckImageDigest(image, content);
  return JudgeChain(certificate, message->d.sign->cert);
}

}  // namespace
}  // namespace Platform

using namespace Platform;

HRESULT WinVerifyTrust(const GUID& action, WINTRUST_DATA* data) try {
  if (action != WINTRUST_ACTION_GENERIC_VERIFY_V2) return TRUST_E_PROVIDER_UNKNOWN;
  if (!data) return E_INVALIDARG;
  data->signature.clear();

  const ErrorQueueGuard guard;
  const SignedImage image(data->hFile);
  data->signature = image.ReadSignature();
  return Judge(image, data->signature);
} catch (const Distrust& distrust) {
  return distrust.reason;
} catch (const std::bad_alloc&) {
  return E_OUTOFMEMORY;
}
