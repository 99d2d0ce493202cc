#include "vxtools/config/signature_check.h"

#include <algorithm>
#include <new>

#include "vxbasekit/config_values.h"
#include "vxplatform/files/file.h"
#include "vxplatform/random.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/memory_guards.h"

namespace {

// In UTF-8, like the names of a certificate.
std::string ExpectedName(const char* key) {
  std::string name;
  FileSystem::DCE::GetValue2(kSignatureSection, key, name);
  return Platform::ToUtf8(name);
}

bool HasAttribute(const CERT_NAME_INFO& name, std::string_view objectId, std::string_view value) {
  return !value.empty() && std::ranges::any_of(name, [&](const CERT_RDN_ATTR& attribute) {
    return attribute.objectId == objectId && attribute.value == value;
  });
}

}  // namespace

int32_t CTVerifyTrust::VerifyTrust(const char* path, int mode) {
  const ShortageIsAnswered answered;
  try {
    Clean();
    m_path = path ? path : "";
    m_mode = mode;
    return VerifyTrust();
  } catch (const std::bad_alloc&) {
    return m_result = kSignatureOutOfMemory;
  }
}

int32_t CTVerifyTrust::VerifyTrust() {
  const ShortageIsAnswered answered;
  try {
    WINTRUST_DATA trust;
    if (VerifyCerts(trust)) VerifyNames(trust);
    return m_result;
  } catch (const std::bad_alloc&) {
    return m_result = kSignatureOutOfMemory;
  }
}

void CTVerifyTrust::Clean() {
  m_path.clear();
  m_signerName.clear();
  m_issuer.clear();
  m_subject.clear();
}

bool CTVerifyTrust::GetCSPHandle() {
  HCRYPTPROV context;
  if (!CryptAcquireContextA(&context, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
    return Fail(kSignatureNoCryptoContext);
  }
  CryptReleaseContext(context, 0);
  return true;
}

bool CTVerifyTrust::Fail(int32_t result) {
  m_result = result;
  return false;
}

bool CTVerifyTrust::VerifyCerts(WINTRUST_DATA& trust) {
  trust.hFile =
      CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (trust.hFile == INVALID_HANDLE_VALUE) return Fail(kSignatureFileNotOpened);
  m_result = WinVerifyTrust(WINTRUST_ACTION_GENERIC_VERIFY_V2, &trust);
  CloseHandle(trust.hFile);
  return m_result == S_OK || (m_result == CERT_E_UNTRUSTEDTESTROOT && m_mode == kUpdateSigningMode);
}

// The names come from the very signature that was judged. By now the path may lead to another file.
bool CTVerifyTrust::VerifyNames(const WINTRUST_DATA& trust) {
  Platform::SignedMessage message;
  if (!CryptQueryObject(trust.signature, &message)) return Fail(kSignatureNoMessage);
  return GetCertProperties(message) && (CheckNames() || Fail(kSignatureWrongNames));
}

bool CTVerifyTrust::GetCertProperties(const Platform::SignedMessage& message) {
  if (message.signers.empty()) return Fail(kSignatureNoSignerInfo);
  if (message.certificates.empty()) return Fail(kSignatureNoCertificates);
  const auto certificate = std::ranges::find(message.certificates, message.signers.front(), &CERT_INFO::Id);
  if (certificate == message.certificates.end()) return Fail(kSignatureNoSignerCertificate);

  m_signerName = CertGetNameStringA(*certificate);
  m_issuer = certificate->Issuer;
  m_subject = certificate->Subject;
  m_notBefore = certificate->NotBefore;
  m_notAfter = certificate->NotAfter;
  return true;
}

bool CTVerifyTrust::CheckNames() const {
  const bool isUpdate = m_mode == kUpdateSigningMode;
  const std::string signer = ExpectedName(isUpdate ? kUpdateSignerNameKey : kPublisherNameKey);
  if (m_signerName != signer || !HasAttribute(m_subject, szOID_COMMON_NAME, signer)) return false;
  return isUpdate ? HasAttribute(m_issuer, szOID_COMMON_NAME, ExpectedName(kTestRootIssuerKey))
                  : HasAttribute(m_subject, szOID_ORGANIZATIONAL_UNIT_NAME, ExpectedName(kPublisherUnitKey));
}
