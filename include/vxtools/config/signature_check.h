// Checks that a file carries a trusted Authenticode signature (vxplatform/trust/trust.h), and that it is
// ours.
//
// The names that are expected are settings of the deployment, in the configuration-value store. Each must
// equal a whole value of the certificate, and one that is not set matches nothing.
#pragma once

#include <cstdint>
#include <string>

#include "vxplatform/trust/certificates.h"
#include "vxplatform/trust/trust.h"
#include "vxtools/export.h"

inline constexpr char kSignatureSection[] = "Signatures";
inline constexpr char kPublisherNameKey[] = "PublisherName";        // The signer's common name in a release,
inline constexpr char kPublisherUnitKey[] = "PublisherUnit";        // and one of its organisational units.
inline constexpr char kUpdateSignerNameKey[] = "UpdateSignerName";  // The signer's common name in an update,
inline constexpr char kTestRootIssuerKey[] = "TestRootIssuerName";  // and that of its issuer.

// Any mode but kUpdateSigningMode is release mode.
inline constexpr int kReleaseMode = 0;
inline constexpr int kUpdateSigningMode = 1;

// The check's own results. Every other one is WinVerifyTrust's.
enum SignatureResult : int32_t {
  kSignatureIsOurs = 0,
  kSignatureOutOfMemory = 100000,
  kSignatureFileNotOpened = 100001,
  kSignatureNoCryptoContext = 100003,
  kSignatureNoMessage = 100004,
  kSignatureNoSignerInfo = 100005,
  kSignatureNoCertificates = 100007,
  kSignatureNoSignerCertificate = 100008,
  kSignatureWrongNames = 100009,
};

// An object serves one check at a time. Copies are independent.
class VXTOOLS_API CTVerifyTrust {
 public:
  virtual ~CTVerifyTrust() = default;

  // In update-signing mode a chain to a test root goes on to the names too. When they match, the result is
  // still CERT_E_UNTRUSTEDTESTROOT. Nothing is thrown or shown.
  int32_t VerifyTrust(const char* path, int mode);

  // The validity, in UTC, of the signer's certificate in the last check that came as far as the names; zeros
  // before that.
  SYSTEMTIME GetNotBefore() const { return m_notBefore; }
  SYSTEMTIME GetNotAfter() const { return m_notAfter; }

  // For a derived class that has a certificate block to supply. This one has none: it answers 0, and the
  // result becomes TRUST_E_NOSIGNATURE.
  virtual int GetCertBlock() { return Fail(TRUST_E_NOSIGNATURE); }

 protected:
  // Checks the same path in the same mode again.
  int32_t VerifyTrust();
  // Forgets the path and the names.
  void Clean();
  // Whether the platform grants a cryptographic context. The check itself needs none.
  bool GetCSPHandle();

  int32_t GetResult() const { return m_result; }

 private:
  // A step that fails records why, and answers false.
  bool Fail(int32_t result);
  bool VerifyCerts(WINTRUST_DATA& trust);
  bool VerifyNames(const WINTRUST_DATA& trust);
  bool GetCertProperties(const Platform::SignedMessage& message);
  bool CheckNames() const;

  std::string m_path;
  int m_mode = kReleaseMode;
  int32_t m_result = kSignatureIsOurs;
  std::string m_signerName;
  CERT_NAME_INFO m_issuer, m_subject;
  SYSTEMTIME m_notBefore = {}, m_notAfter = {};
};
