/*
 * Judges a certificate chain with libcrypto, first against the trusted roots and then, only if
 * that found no root, against the test roots. A chain that holds under a test root still does not
 * give S_OK but a result of its own. Each attempt builds its own store, verifies the chain at the
 * given time, and then checks what its certificates may be used for.
 */
#include "trust/certificate_chain.h"

#include <openssl/x509v3.h>

#include "trust/libcrypto.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/trust/trust.h"

namespace Platform {
namespace {

// Refuses certificates that are signed with MD5 or SHA-1, and RSA keys below 1024 bits.
constexpr int kSecurityLevel = 1;

HRESULT ResultOf(int verifyError) {
  switch (verifyError) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID: return CERT_E_EXPIRED;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return CERT_E_UNTRUSTEDROOT;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_CA_MD_TOO_WEAK:
    case X509_V_ERR_CA_KEY_TOO_SMALL:
    case X509_V_ERR_EE_KEY_TOO_SMALL: return TRUST_E_CERT_SIGNATURE;
    // Whatever is not listed, a missing issuer among it, counts as a broken chain, which
    // FoundNoRoot takes as a reason to try the test roots.
    default: return CERT_E_CHAINING;
  }
}

// A certificate that names no usages has them all, except that a time-stamping authority must say what it is.
bool MayServe(const STACK_OF(X509) * chain, Usage usage) {
  const uint32_t wanted = (usage == Usage::kSigningCode ? XKU_CODE_SIGN : XKU_TIMESTAMP) | XKU_ANYEKU;
  for (int i = 0; i < sk_X509_num(chain); ++i) {
    // For a certificate without the extension libcrypto returns all bits set, so it passes here.
    // That is why a time-stamping leaf is asked below whether it names usages at all.
    if (!(X509_get_extended_key_usage(sk_X509_value(chain, i)) & wanted)) return false;
  }
  X509* leaf = sk_X509_value(chain, 0);
  const bool namesUsages = X509_get_extension_flags(leaf) & EXFLAG_XKUSAGE;
  return (X509_get_key_usage(leaf) & KU_DIGITAL_SIGNATURE) && (usage == Usage::kSigningCode || namesUsages);
}

HRESULT JudgeChainTo(RootKind kind, X509& certificate, STACK_OF(X509) * others, Usage usage,
                     int64_t utcSeconds) {
  const Owned<X509_STORE, X509_STORE_free> roots(X509_STORE_new());
  const Owned<X509_STORE_CTX, X509_STORE_CTX_free> check(X509_STORE_CTX_new());
  if (!roots || !check) return E_OUTOFMEMORY;
  // If the file cannot be loaded the store stays empty, and the verification then fails for want
  // of a root.
  X509_STORE_load_file(roots.get(), NativePath(RootCertificatesPath(kind)).c_str());
  if (!X509_STORE_CTX_init(check.get(), roots.get(), &certificate, others)) return E_OUTOFMEMORY;

  X509_VERIFY_PARAM* rules = X509_STORE_CTX_get0_param(check.get());
  // Validity periods are compared with this time, not with the present.
  X509_VERIFY_PARAM_set_time(rules, utcSeconds);
  X509_VERIFY_PARAM_set_auth_level(rules, kSecurityLevel);
  if (X509_verify_cert(check.get()) != 1) return ResultOf(X509_STORE_CTX_get_error(check.get()));
  return MayServe(X509_STORE_CTX_get0_chain(check.get()), usage) ? S_OK : CERT_E_WRONG_USAGE;
}

bool FoundNoRoot(HRESULT result) { return result == CERT_E_UNTRUSTEDROOT || result == CERT_E_CHAINING; }

}  // namespace

std::string RootCertificatesPath(RootKind kind) {
  return DataRoot() + (kind == RootKind::kTrusted ? "trust/roots.pem" : "trust/test-roots.pem");
}

HRESULT JudgeChain(X509& certificate, STACK_OF(X509) * others, Usage usage, int64_t utcSeconds) {
  const HRESULT result = JudgeChainTo(RootKind::kTrusted, certificate, others, usage, utcSeconds);
  if (!FoundNoRoot(result)) return result;
  const HRESULT underTestRoot = JudgeChainTo(RootKind::kTest, certificate, others, usage, utcSeconds);
  // Neither set has the root, so the first result stands. Otherwise the test root's finding
  // counts, such as CERT_E_EXPIRED.
  if (FoundNoRoot(underTestRoot)) return result;
  return underTestRoot == S_OK ? CERT_E_UNTRUSTEDTESTROOT : underTestRoot;
}

}  // namespace Platform
