// The chain from a certificate to a root that the machine is configured with.
#pragma once

#include <openssl/x509.h>

#include <cstdint>

#include "vxplatform/types.h"

namespace Platform {

enum class Usage { kSigningCode, kStampingTime };

// A result of WinVerifyTrust, for the chain as it stood at `utcSeconds`. `others` may supply the links
// between the certificate and the root.
HRESULT JudgeChain(X509& certificate, STACK_OF(X509) * others, Usage usage, int64_t utcSeconds);

}  // namespace Platform
