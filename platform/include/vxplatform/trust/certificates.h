// Who a PKCS #7 signature says its signers are. Nothing here verifies anything: see trust.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vxplatform/export.h"
#include "vxplatform/time/time_zone.h"
#include "vxplatform/types.h"

inline constexpr std::string_view szOID_COMMON_NAME = "2.5.4.3";
inline constexpr std::string_view szOID_ORGANIZATION_NAME = "2.5.4.10";
inline constexpr std::string_view szOID_ORGANIZATIONAL_UNIT_NAME = "2.5.4.11";
inline constexpr std::string_view szOID_RSA_emailAddr = "1.2.840.113549.1.9.1";

struct CERT_RDN_ATTR {
  std::string objectId;
  std::string value;  // UTF-8, since Windows-1252 would make different names look alike.
};

// The attributes of an X.500 name, in the order of the certificate.
using CERT_NAME_INFO = std::vector<CERT_RDN_ATTR>;

// What tells one certificate from all others, in its DER encoding.
struct CERT_ISSUER_SERIAL_NUMBER {
  std::vector<BYTE> Issuer, SerialNumber;

  friend bool operator==(const CERT_ISSUER_SERIAL_NUMBER&, const CERT_ISSUER_SERIAL_NUMBER&) = default;
};

struct CERT_INFO {
  CERT_ISSUER_SERIAL_NUMBER Id;
  CERT_NAME_INFO Issuer, Subject;
  SYSTEMTIME NotBefore = {}, NotAfter = {};  // UTC.
};

namespace Platform {

struct SignedMessage {
  // A signer's certificate is the first that has its id. That is the one which WinVerifyTrust judges.
  std::vector<CERT_ISSUER_SERIAL_NUMBER> signers;
  std::vector<CERT_INFO> certificates;
};

}  // namespace Platform

// FALSE when the bytes are no signed message.
VXPLATFORM_API BOOL CryptQueryObject(std::span<const BYTE> signature, Platform::SignedMessage* message);

// The simple display name: the subject's first common name, or else unit, organisation or e-mail address.
VXPLATFORM_API std::string CertGetNameStringA(const CERT_INFO& certificate);
