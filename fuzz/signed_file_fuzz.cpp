// Files that claim to be signed executables.
#include "fuzzer.h"
#include "vxplatform/files/file.h"
#include "vxplatform/trust/certificates.h"
#include "vxplatform/trust/trust.h"

void FuzzOne(std::string_view input) {
  WINTRUST_DATA trust;
  // CREATE_ALWAYS truncates the file, so a short input keeps no tail of a longer one before it.
  trust.hFile =
      CreateFileA("signed.exe", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
  DWORD written = 0;
  Check(WriteFile(trust.hFile, input.data(), static_cast<DWORD>(input.size()), &written),
        "the input is stored");
  const HRESULT result = WinVerifyTrust(WINTRUST_ACTION_GENERIC_VERIFY_V2, &trust);
  CloseHandle(trust.hFile);
  Check(FAILED(result) && result != CERT_E_UNTRUSTEDTESTROOT, "nothing is trusted while there are no roots");

  Platform::SignedMessage message;
  // The verdict was a failure, but the signature left in `trust` is still parsed, so that
  // certificate names are taken from damaged input too.
  if (!CryptQueryObject(trust.signature, &message)) return;
  for (const CERT_INFO& certificate : message.certificates) CertGetNameStringA(certificate);
}
