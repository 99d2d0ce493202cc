// The system's source of unpredictable bytes.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

using HCRYPTPROV = uintptr_t;

inline constexpr DWORD PROV_RSA_FULL = 1;
inline constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;

// Each call answers FALSE and sets the last error when it fails.

// There are no key containers: the only context on offer is the default provider's of type PROV_RSA_FULL,
// with CRYPT_VERIFYCONTEXT and both names null.
VXPLATFORM_API BOOL CryptAcquireContextA(HCRYPTPROV* context, const char* container, const char* provider,
                                         DWORD providerType, DWORD flags);
VXPLATFORM_API BOOL CryptReleaseContext(HCRYPTPROV context, DWORD flags);

// Fills the whole buffer from the kernel's generator.
VXPLATFORM_API BOOL CryptGenRandom(HCRYPTPROV context, DWORD length, BYTE* buffer);
