// Whether a PE file carries a sound Authenticode signature from a signer whom this machine trusts.
//
// The chains are judged at the time of a sound timestamp (an RFC 3161 token or a countersignature) from an
// authority whom this machine trusts, unless the signer's certificate is for lifetime signing; otherwise
// now. So a timestamped signature outlives its certificate, and an untimestamped one lapses with it.
// Revocation is not looked at. Of several nested signatures only the outermost counts.
#pragma once

#include <string>
#include <vector>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr HRESULT CRYPT_E_FILE_ERROR = MakeResult(0x80092003);  // The file cannot be read.
inline constexpr HRESULT NTE_BAD_ALGID = MakeResult(0x80090008);       // Neither SHA-1 nor SHA-2.
inline constexpr HRESULT TRUST_E_NO_SIGNER_CERT = MakeResult(0x80096002);
inline constexpr HRESULT TRUST_E_CERT_SIGNATURE = MakeResult(0x80096004);  // A certificate is forged or weak.
inline constexpr HRESULT TRUST_E_BAD_DIGEST = MakeResult(0x80096010);      // File or signature was altered.
inline constexpr HRESULT TRUST_E_PROVIDER_UNKNOWN = MakeResult(0x800B0001);  // Another action.
inline constexpr HRESULT TRUST_E_NOSIGNATURE = MakeResult(0x800B0100);       // Or none that is well formed.
inline constexpr HRESULT CERT_E_EXPIRED = MakeResult(0x800B0101);            // Or not yet valid.
inline constexpr HRESULT CERT_E_UNTRUSTEDROOT = MakeResult(0x800B0109);
inline constexpr HRESULT CERT_E_CHAINING = MakeResult(0x800B010A);  // The chain reaches no root.
inline constexpr HRESULT CERT_E_UNTRUSTEDTESTROOT =
    MakeResult(0x800B010D);                                            // All is sound, under a test root.
inline constexpr HRESULT CERT_E_WRONG_USAGE = MakeResult(0x800B0110);  // Not meant for signing code.

inline constexpr GUID WINTRUST_ACTION_GENERIC_VERIFY_V2 = {
    0x00AAC56B, 0xCD44, 0x11D0, {0x8C, 0xC2, 0x00, 0xC0, 0x4F, 0xC2, 0x95, 0xEE}};

struct WINTRUST_DATA {
  HANDLE hFile = INVALID_HANDLE_VALUE;  // Open for reading. Its position is left alone.

  // Receives the signature that was judged, for CryptQueryObject. Reading it from the file a second time
  // would let somebody exchange it in between.
  std::vector<BYTE> signature;
};

// S_OK, or one of the codes above. It shows nothing, and takes the time from Platform::CurrentClock.
VXPLATFORM_API HRESULT WinVerifyTrust(const GUID& action, WINTRUST_DATA* data);

namespace Platform {

enum class RootKind { kTrusted, kTest };

// The file, below the data root, that holds the root certificates of a kind in PEM form. It is read at every
// check, and while it is missing there are none.
VXPLATFORM_API std::string RootCertificatesPath(RootKind kind);

}  // namespace Platform
