/*
 * Fills the seed bytes from the system's cryptographic provider and wipes them on destruction;
 * without a provider they stay zero and IsRead answers false.
 */
#include "secure/system_seed.h"

#include <string.h>

#include "vxplatform/random.h"

SystemSeed::SystemSeed() {
  HCRYPTPROV provider;
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return;
  m_isRead = CryptGenRandom(provider, sizeof bytes, bytes.data());
  CryptReleaseContext(provider, 0);
}

SystemSeed::~SystemSeed() { explicit_bzero(bytes.data(), sizeof bytes); }
