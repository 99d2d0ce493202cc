#include "vxplatform/random.h"

#include <sys/random.h>

#include <cerrno>

#include "vxplatform/errors.h"

namespace {

// A context holds nothing, so all of them are the same one.
constexpr HCRYPTPROV kVerifyContext = 1;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL CryptAcquireContextA(HCRYPTPROV* context, const char* container, const char* provider,
                          DWORD providerType, DWORD flags) {
  if (!context) return Fail(ERROR_INVALID_PARAMETER);
  if (container || provider || providerType != PROV_RSA_FULL || flags != CRYPT_VERIFYCONTEXT) {
    return Fail(ERROR_NOT_SUPPORTED);
  }
  *context = kVerifyContext;
  return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV context, DWORD) {
  return context == kVerifyContext ? TRUE : Fail(ERROR_INVALID_PARAMETER);
}

BOOL CryptGenRandom(HCRYPTPROV context, DWORD length, BYTE* buffer) {
  if (context != kVerifyContext) return Fail(ERROR_INVALID_PARAMETER);
  for (size_t done = 0; done < length;) {
    const ssize_t count = getrandom(buffer + done, length - done, 0);
    if (count >= 0) {
      done += count;
    } else if (errno != EINTR) {
      return Fail(Platform::ErrorFromErrno(errno));
    }
  }
  return TRUE;
}
