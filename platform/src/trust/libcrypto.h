// The reading of a signed message, which the trust check and the certificate queries share.
#pragma once

#include <openssl/err.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <span>
#include <string>

#include "owned.h"
#include "vxplatform/trust/certificates.h"

namespace Platform {

// Keeps our failures out of the thread's error queue, which the application may be using too.
struct ErrorQueueGuard {
  ErrorQueueGuard() { ERR_set_mark(); }
  ~ErrorQueueGuard() { ERR_pop_to_mark(); }
};

using OwnedMessage = Owned<PKCS7, PKCS7_free>;

// Null unless `bytes` is signed data, followed by nothing but the zeros that fill it up to a multiple of
// eight.
OwnedMessage ParseSignedMessage(std::span<const BYTE> bytes);

CERT_ISSUER_SERIAL_NUMBER IdOf(const X509& certificate);
CERT_ISSUER_SERIAL_NUMBER IdOf(const PKCS7_SIGNER_INFO& signer);

// The dotted numbers.
std::string TextOf(const ASN1_OBJECT* objectId);

}  // namespace Platform
