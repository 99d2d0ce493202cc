// The chain from a signer's certificate to a root that the machine is configured with.
#pragma once

#include <openssl/x509.h>

#include "vxplatform/types.h"

namespace Platform {

// A result of WinVerifyTrust. `others` may supply the links between the signer and the root.
HRESULT JudgeChain(X509& signer, STACK_OF(X509) * others);

}  // namespace Platform
