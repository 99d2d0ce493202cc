#include "trust/signatures.h"

#include "trust/distrust.h"
#include "trust/libcrypto.h"

namespace Platform {

Bytes BytesOf(const ASN1_STRING* string) {
  return {ASN1_STRING_get0_data(string), static_cast<size_t>(ASN1_STRING_length(string))};
}

const EVP_MD* AcceptedDigest(const X509_ALGOR& algorithm) {
  const int id = OBJ_obj2nid(algorithm.algorithm);
  Insist(id == NID_sha1 || id == NID_sha256 || id == NID_sha384 || id == NID_sha512, NTE_BAD_ALGID);
  return EVP_get_digestbynid(id);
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

void CheckSignature(PKCS7& message, PKCS7_SIGNER_INFO& signer, X509& certificate, Bytes content,
                    std::string_view contentType) {
  // Without this the signer may have meant the same bytes as content of another type.
  const ASN1_TYPE* type = PKCS7_get_signed_attribute(&signer, NID_pkcs9_contentType);
  Insist(type && type->type == V_ASN1_OBJECT && TextOf(type->value.object) == contentType,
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

}  // namespace Platform
