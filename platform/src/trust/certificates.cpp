/*
 * Lists the signers and certificates of a signed message as plain data that owns its contents, so
 * nothing points into libcrypto's objects once they are freed. Signers are given only as ids, to
 * be matched with the Id of a listed certificate.
 */
#include "vxplatform/trust/certificates.h"

#include <algorithm>

#include "time/broken_down_time.h"
#include "trust/libcrypto.h"

namespace Platform {
namespace {

// Empty for a value that is no text.
std::string Utf8Of(const ASN1_STRING* value) {
  unsigned char* bytes = nullptr;
  const int length = ASN1_STRING_to_UTF8(&bytes, value);
  // On failure the length is negative and the pointer still null, which makes an empty range.
  const std::string text(bytes, bytes + std::max(length, 0));
  OPENSSL_free(bytes);
  return text;
}

CERT_NAME_INFO AttributesOf(const X509_NAME* name) {
  CERT_NAME_INFO attributes;
  for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
    attributes.push_back(
        {TextOf(X509_NAME_ENTRY_get_object(entry)), Utf8Of(X509_NAME_ENTRY_get_data(entry))});
  }
  return attributes;
}

SYSTEMTIME SystemTimeOf(const ASN1_TIME* time) {
  tm fields;
  // A time that cannot be read becomes a zeroed SYSTEMTIME.
  return ASN1_TIME_to_tm(time, &fields) ? ToSystemTime(fields) : SYSTEMTIME{};
}

CERT_INFO InfoOf(const X509& certificate) {
  return {.Id = IdOf(certificate),
          .Issuer = AttributesOf(X509_get_issuer_name(&certificate)),
          .Subject = AttributesOf(X509_get_subject_name(&certificate)),
          .NotBefore = SystemTimeOf(X509_get0_notBefore(&certificate)),
          .NotAfter = SystemTimeOf(X509_get0_notAfter(&certificate))};
}

}  // namespace
}  // namespace Platform

using namespace Platform;

BOOL CryptQueryObject(std::span<const BYTE> signature, SignedMessage* message) {
  // Declared before the parsed message, so it is destroyed last and also covers the freeing.
  const ErrorQueueGuard guard;
  // When this fails, the caller's message is left as it was.
  const OwnedMessage parsed = ParseSignedMessage(signature);
  if (!parsed) return FALSE;

  *message = {};
  const PKCS7_SIGNED& content = *parsed->d.sign;
  for (int i = 0; i < sk_PKCS7_SIGNER_INFO_num(content.signer_info); ++i) {
    message->signers.push_back(IdOf(*sk_PKCS7_SIGNER_INFO_value(content.signer_info, i)));
  }
  // For a message without certificates the count is -1 or 0, and the loop does not run.
  for (int i = 0; i < sk_X509_num(content.cert); ++i) {
    message->certificates.push_back(InfoOf(*sk_X509_value(content.cert, i)));
  }
  return TRUE;
}

std::string CertGetNameStringA(const CERT_INFO& certificate) {
  // The order of this list decides, not the order in the subject: with an organization first and a
  // common name after it, the common name is returned.
  for (const std::string_view objectId :
       {szOID_COMMON_NAME, szOID_ORGANIZATIONAL_UNIT_NAME, szOID_ORGANIZATION_NAME, szOID_RSA_emailAddr}) {
    const auto found = std::ranges::find(certificate.Subject, objectId, &CERT_RDN_ATTR::objectId);
    if (found != certificate.Subject.end()) return found->value;
  }
  return "";
}
