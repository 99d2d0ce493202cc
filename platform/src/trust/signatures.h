// The steps that judge one signer of a PKCS #7 message. Each throws a Distrust when it fails.
#pragma once

#include <openssl/evp.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <span>
#include <string_view>

#include "vxplatform/types.h"

namespace Platform {

using Bytes = std::span<const BYTE>;

Bytes BytesOf(const ASN1_STRING* string);

// SHA-1 or SHA-2.
const EVP_MD* AcceptedDigest(const X509_ALGOR& algorithm);

// The first of `certificates` whose id is the signer's.
X509& CertificateOf(const PKCS7_SIGNER_INFO& signer, const STACK_OF(X509) * certificates);

// That the key of `certificate` signed `content`, and meant it as content of the type `contentType`.
void CheckSignature(PKCS7& message, PKCS7_SIGNER_INFO& signer, X509& certificate, Bytes content,
                    std::string_view contentType);

}  // namespace Platform
