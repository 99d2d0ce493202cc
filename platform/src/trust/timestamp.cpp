// An RFC 3161 token is PKCS #7 signed data whose content, of type TSTInfo, holds the time and a digest of
// what was stamped. A countersignature is a signer of the stamped bytes, with the time among its signed
// attributes; its authority's certificates are among the signature's.
#include "trust/timestamp.h"

#include <openssl/ts.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <ctime>

#include "trust/certificate_chain.h"
#include "trust/distrust.h"
#include "trust/libcrypto.h"
#include "trust/signatures.h"

namespace Platform {
namespace {

// These identifiers are compared as dotted text with what TextOf gives for an object.
constexpr std::string_view kTimestampTokenId = "1.3.6.1.4.1.311.3.3.1";
constexpr std::string_view kTimestampInfoId = "1.2.840.113549.1.9.16.1.4";
constexpr std::string_view kDataId = "1.2.840.113549.1.7.1";
constexpr std::string_view kLifetimeSigningId = "1.3.6.1.4.1.311.10.3.13";

using OwnedInfo = Owned<TS_TST_INFO, TS_TST_INFO_free>;

// Frees the list, but none of the certificates in it.
void FreeList(STACK_OF(X509) * list) { sk_X509_free(list); }
using OwnedList = Owned<STACK_OF(X509), FreeList>;

// The encoded token, or empty.
Bytes TokenOf(const PKCS7_SIGNER_INFO& signer) {
  // The count of a null list is -1, so a signer without unsigned attributes skips the loop and
  // yields the empty answer.
  for (int i = 0; i < sk_X509_ATTRIBUTE_num(signer.unauth_attr); ++i) {
    X509_ATTRIBUTE* attribute = sk_X509_ATTRIBUTE_value(signer.unauth_attr, i);
    if (TextOf(X509_ATTRIBUTE_get0_object(attribute)) != kTimestampTokenId) continue;
    // Null when the attribute has no value at all, which the next test refuses along with a second
    // value or one that is not a SEQUENCE.
    const ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(attribute, 0);
    Insist(X509_ATTRIBUTE_count(attribute) == 1 && value && value->type == V_ASN1_SEQUENCE,
           TRUST_E_NOSIGNATURE);
    // OpenSSL keeps a SEQUENCE in an ASN1_TYPE still encoded, tag and length included, so these
    // bytes can be parsed as they are. They belong to `signer` and last only as long as it does.
    return BytesOf(value->value.sequence);
  }
  return {};
}

// The TSTInfo that the authority signed.
OwnedInfo SignedInfoOf(PKCS7& token, const STACK_OF(X509) * certificates) {
  // With exactly one signer, the entry at index 0 that TokenTime takes afterwards is the one whose
  // signature is checked here.
  Insist(sk_PKCS7_SIGNER_INFO_num(token.d.sign->signer_info) == 1, TRUST_E_NOSIGNATURE);
  PKCS7_SIGNER_INFO& authority = *sk_PKCS7_SIGNER_INFO_value(token.d.sign->signer_info, 0);
  const PKCS7& content = *token.d.sign->contents;
  // OpenSSL has no member of its own for this content type, so the content lies in `d.other`, and
  // its type must be tested before the union is read as an octet string.
  Insist(TextOf(content.type) == kTimestampInfoId && content.d.other &&
             content.d.other->type == V_ASN1_OCTET_STRING,
         TRUST_E_NOSIGNATURE);
  const Bytes encoded = BytesOf(content.d.other->value.octet_string);
  // The signature is checked over the raw octets before they are decoded, so no field is read from
  // a TSTInfo that the authority did not sign.
  CheckSignature(token, authority, CertificateOf(authority, certificates), encoded, kTimestampInfoId);

  // The decoder moves `next` past what it has read. Only a TSTInfo that fills the octets to the
  // last byte is accepted, so nothing can trail behind it.
  const BYTE* next = encoded.data();
  OwnedInfo info(d2i_TS_TST_INFO(nullptr, &next, std::ssize(encoded)));
  Insist(info && next == encoded.data() + encoded.size(), TRUST_E_NOSIGNATURE);
  return info;
}

// Ties the token to this signer: the imprint must be the digest of the signer's own signature
// value. Without this, a sound token made for some other signature would lend its time to this
// one.
void CheckImprint(TS_TST_INFO& info, const PKCS7_SIGNER_INFO& signer) {
  TS_MSG_IMPRINT* imprint = TS_TST_INFO_get_msg_imprint(&info);
  const EVP_MD* algorithm = AcceptedDigest(*TS_MSG_IMPRINT_get_algo(imprint));
  const Bytes stamped = BytesOf(signer.enc_digest);
  // EVP_MAX_MD_SIZE has room for the largest digest, and `size` receives the length really
  // written. An imprint of another length therefore compares as unequal.
  BYTE digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  Insist(EVP_Digest(stamped.data(), stamped.size(), digest, &size, algorithm, nullptr) &&
             std::ranges::equal(Bytes(digest, size), BytesOf(TS_MSG_IMPRINT_get_msg(imprint))),
         TRUST_E_BAD_DIGEST);
}

// Seconds since 1970 in UTC. Null has to be refused first, because ASN1_TIME_to_tm answers null
// with the current time. timegm reads the fields as UTC, where mktime would apply the local zone:
// midnight on 2 January 1970 gives 86400.
int64_t SecondsOf(const ASN1_TIME* time) {
  tm fields;
  Insist(time && ASN1_TIME_to_tm(time, &fields), TRUST_E_NOSIGNATURE);
  return timegm(&fields);
}

// The certificates of the token first: they are the authority's.
OwnedList Joined(const STACK_OF(X509) * first, const STACK_OF(X509) * second) {
  OwnedList joined(sk_X509_new_null());
  Insist(joined != nullptr, E_OUTOFMEMORY);
  for (const STACK_OF(X509) * certificates : {first, second}) {
    // A null list counts as -1 and adds nothing, so either argument may be missing.
    for (int i = 0; i < sk_X509_num(certificates); ++i) {
      // Pushing stores the pointer without taking a reference, so the joined list must not outlive
      // the two lists it was made from.
      Insist(sk_X509_push(joined.get(), sk_X509_value(certificates, i)) > 0, E_OUTOFMEMORY);
    }
  }
  return joined;
}

// The time, if the authority is trusted for it.
std::optional<int64_t> TrustedTime(X509& authority, STACK_OF(X509) * certificates, int64_t stamped,
                                   int64_t utcSeconds) {
  // A stamp later than `utcSeconds` fails before its chain is looked at, while an equal one
  // passes: with 1000 as the present, 1000 may count and 1001 gives none. The chain is judged at
  // the stamped time, so an authority whose certificate has expired since can still count.
  const bool isTrusted =
      stamped <= utcSeconds && JudgeChain(authority, certificates, Usage::kStampingTime, stamped) == S_OK;
  return isTrusted ? std::optional(stamped) : std::nullopt;
}

// A signer without a token gives none, while a token that is malformed or fails a check leaves
// through Insist. StampedTime turns both into none.
std::optional<int64_t> TokenTime(const PKCS7_SIGNER_INFO& signer, STACK_OF(X509) * certificates,
                                 int64_t utcSeconds) {
  const Bytes encoded = TokenOf(signer);
  if (encoded.empty()) return std::nullopt;
  const OwnedMessage token = ParseSignedMessage(encoded);
  Insist(token != nullptr, TRUST_E_NOSIGNATURE);
  // A token may leave out its authority's certificates, so those of the message are searched too.
  // The list borrows from `token`, which is declared earlier and so is freed later.
  const auto all = Joined(token->d.sign->cert, certificates);

  // The signature comes first, then the imprint, and only then is the time read, so the time
  // returned is both signed and about this signer.
  const OwnedInfo info = SignedInfoOf(*token, all.get());
  CheckImprint(*info, signer);
  PKCS7_SIGNER_INFO& authority = *sk_PKCS7_SIGNER_INFO_value(token->d.sign->signer_info, 0);
  return TrustedTime(CertificateOf(authority, all.get()), all.get(),
                     SecondsOf(TS_TST_INFO_get_time(info.get())), utcSeconds);
}

// A countersignature is a bare signer without content or certificates of its own. Its certificate
// is therefore looked up in the message, and what it signs is supplied from `signer`.
std::optional<int64_t> CountersignedTime(PKCS7& message, const PKCS7_SIGNER_INFO& signer,
                                         int64_t utcSeconds) {
  const ASN1_TYPE* value = PKCS7_get_attribute(&signer, NID_pkcs9_countersignature);
  if (!value) return std::nullopt;
  Insist(value->type == V_ASN1_SEQUENCE, TRUST_E_NOSIGNATURE);
  const Bytes encoded = BytesOf(value->value.sequence);
  const BYTE* next = encoded.data();
  const Owned<PKCS7_SIGNER_INFO, PKCS7_SIGNER_INFO_free> counter(
      d2i_PKCS7_SIGNER_INFO(nullptr, &next, std::ssize(encoded)));
  Insist(counter && next == encoded.data() + encoded.size(), TRUST_E_NOSIGNATURE);

  STACK_OF(X509)* certificates = message.d.sign->cert;
  X509& authority = CertificateOf(*counter, certificates);
  // The signed bytes are the signer's signature value itself, which already binds the two
  // together, so no imprint is compared here as there is for a token.
  CheckSignature(message, *counter, authority, BytesOf(signer.enc_digest), kDataId);
  // The time is taken from the signed attributes only, so that the signature just checked covers
  // it.
  const ASN1_TYPE* time = PKCS7_get_signed_attribute(counter.get(), NID_pkcs9_signingTime);
  // The type decides which member of the union is valid, so it is tested before the value is read
  // as a time.
  Insist(time && (time->type == V_ASN1_UTCTIME || time->type == V_ASN1_GENERALIZEDTIME), TRUST_E_NOSIGNATURE);
  return TrustedTime(authority, certificates, SecondsOf(time->value.asn1_string), utcSeconds);
}

}  // namespace

std::optional<int64_t> StampedTime(PKCS7& message, const PKCS7_SIGNER_INFO& signer, int64_t utcSeconds) {
  // Each reading is wrapped on its own, so a faulty token does not keep the countersignature from
  // being tried. Exceptions other than Distrust pass through to the caller.
  const auto unlessUnsound = [](auto read) -> std::optional<int64_t> {
    try {
      return read();
    } catch (const Distrust&) {
      return std::nullopt;
    }
  };
  // This tests whether there is a time, not its value, so a stamp of 0 seconds would count as
  // well.
  if (auto stamped = unlessUnsound([&] { return TokenTime(signer, message.d.sign->cert, utcSeconds); })) {
    return stamped;
  }
  return unlessUnsound([&] { return CountersignedTime(message, signer, utcSeconds); });
}

bool IsForLifetimeSigning(const X509& certificate) {
  // Null when the certificate has no such extension or it cannot be decoded; the loop is then
  // skipped and the answer is false. The decoded list is a copy that has to be freed here.
  const Owned<EXTENDED_KEY_USAGE, EXTENDED_KEY_USAGE_free> usages(
      static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(&certificate, NID_ext_key_usage, nullptr, nullptr)));
  for (int i = 0; usages && i < sk_ASN1_OBJECT_num(usages.get()); ++i) {
    if (TextOf(sk_ASN1_OBJECT_value(usages.get(), i)) == kLifetimeSigningId) return true;
  }
  return false;
}

}  // namespace Platform
