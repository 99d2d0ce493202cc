// The time at which a trusted time-stamping authority saw a signature.
//
// The authority signs, in a token that rides beside the signature, the digest of the signer's signature and
// the time. With that, the signer's certificates need to have been valid only then.
#pragma once

#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <cstdint>
#include <optional>

namespace Platform {

// None unless `signer` carries a sound token, from an authority whose chain to a trusted root was sound at
// the time that it gives, and that time is not after `utcSeconds`. A token that fails any test counts as
// none, so that it can never give a signature more trust than it would have without. `certificates` are the
// signature's, and may supply the links of the authority's chain.
std::optional<int64_t> StampedTime(const PKCS7_SIGNER_INFO& signer, const STACK_OF(X509) * certificates,
                                   int64_t utcSeconds);

// Whether the certificate asks that its signatures lapse with it, timestamp or not.
bool IsForLifetimeSigning(const X509& certificate);

}  // namespace Platform
