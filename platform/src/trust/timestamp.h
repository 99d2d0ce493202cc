// The time at which a trusted time-stamping authority saw a signature.
//
// The authority signs the digest of the signer's signature together with the time, and that rides beside
// the signature as an unsigned attribute of its signer: an RFC 3161 token, or in older files a PKCS #9
// countersignature. With it, the signer's certificates need to have been valid only then.
#pragma once

#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <cstdint>
#include <optional>

namespace Platform {

// None unless the signer of `message` carries a sound timestamp, from an authority whose chain to a trusted
// root was sound at the time that it gives, and that time is not after `utcSeconds`. A timestamp that fails
// any test counts as none, so that it can never give a signature more trust than it would have without. Of a
// token and a countersignature, the token counts if both are sound.
std::optional<int64_t> StampedTime(PKCS7& message, const PKCS7_SIGNER_INFO& signer, int64_t utcSeconds);

// Whether the certificate asks that its signatures lapse with it, timestamp or not.
bool IsForLifetimeSigning(const X509& certificate);

}  // namespace Platform
