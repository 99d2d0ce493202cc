// The secure content engine, which opens the application's protected files.
//
//   SCE::SecureProperty bag(SCE::kSchemeAESWithDigest, /*headVersion=*/1);
//   bag.SetProperty(SCE::kVector, vector, 16);
//   bag.SetProperty(SCE::kKeyText, key, keyLength);
//   char* text = nullptr;
//   if (SCE::SecureContentEngine::GetInstance()->Decrypt(bag, content, length, &text, nullptr) ==
//   SCE::kSuccess)
//
// It belongs to the user-interface thread, and runs one decryption at a time. It has no way to encrypt: see
// secure_object.h for that. Each decryption makes a cipher object of its own and destroys it before it
// returns; a cipher object that the caller holds from a factory of secure_object.h is neither configured,
// run nor released by the engine.
#pragma once

#include <array>
#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/secure/secure_object.h"
#include "vxtools/secure/support/buffer.h"

namespace SCE {

// "PKCS1" content opens with a public key, and "OAEP" content with a private one. A "signed" body is not
// enciphered, only guarded by its digest. A scheme without a digest does not notice that content was altered.
enum SchemeId : uint32_t {
  kSchemeFromHead = 1,  // Whichever scheme the content's head names, if it is one that has a head.

  // Printable, with a head and a digest.
  kSchemePKCS1Signed = 0xCABEEF01,
  kSchemeOAEPSigned = 0xCABEEF02,
  kSchemeOAEPWithDigest = 0xCABEEF03,
  kSchemePKCS1WithDigest = 0xCABEEF04,
  kSchemeAESSigned = 0xCABEEF20,
  kSchemeAESWithDigest = 0xCABEEF21,
  kSchemePassphraseSigned = 0xCABEEF22,
  kSchemePassphraseWithDigest = 0xCABEEF23,
  kSchemeOAEPWithAES = 0xCABEEF40,

  // Printable, without a head. Only the last has a digest.
  kSchemePKCS1Printable = 0xCABEEF05,
  kSchemePrintableOnly = 0xCACAFE02,
  kSchemeProductFile = 0xCACAFE80,  // PKCS1 with AES. The vector is kFixedVectorSetting, never the bag's.

  // Bare ciphertext.
  kSchemeBareAES = 0xCACAFE40,
  kSchemeBareOAEP = 0xCACAFE60,
};

// How a cipher object is set up to write kSchemeProductFile.
inline constexpr uint32_t kProductFileFlags = kCipherBody | kCheckDigest | kPrintable | kVectorApart;
inline constexpr uint32_t kProductFileKeyLength = 24;

// The scheme and the key material for one decryption.
class VXTOOLS_API SecureProperty {
 public:
  SecureProperty(uint32_t scheme, uint32_t headVersion) : m_scheme(scheme), m_headVersion(headVersion) {}
  virtual ~SecureProperty() { Wipe(); }

  // Keeps a copy in place of the one before. A number that is no Property is ignored. A property that is
  // empty or all zeros counts as absent, but the length of kKeyText is still taken as that of the AES key.
  void SetProperty(int number, const void* data, uint32_t length);

  // For an RSA key of another size than 1024 bits.
  void SetModulusBits(uint32_t bits) { m_modulusBits = bits; }

  // Overwrites every property with zeros, and forgets them and the modulus bits.
  void Wipe();

 private:
  friend class SecureContentEngine;

  uint32_t m_scheme;
  uint32_t m_headVersion;
  uint32_t m_modulusBits = 0;
  std::array<Buffer, kRSAKeyText + 1> m_properties;  // By number.
};

class VXTOOLS_API SecureContentEngine {
 public:
  // The one engine, made on first use; null when memory is short. It lasts until ReleaseInstance.
  static SecureContentEngine* GetInstance();
  static void ReleaseInstance();

  virtual ~SecureContentEngine() = default;

  // On kSuccess `*text` is a new array, for the caller to delete[], with the plaintext and a NUL; otherwise
  // it is unchanged. `keyFileName` may be null.
  //
  // The bag is wiped, unless the status is kNoScheme or the scheme is kSchemePrintableOnly. A scheme that was
  // chosen from the head stays in it.
  Status Decrypt(SecureProperty& bag, const void* content, uint32_t contentLength, char** text,
                 const char* keyFileName);

 private:
  SecureContentEngine() = default;

  static Status DecryptToBuffer(SecureProperty& bag, Bytes content, Buffer& plaintext,
                                const char* keyFileName);
  static SecureObjectPtr CreateSecureObject(SecureProperty& bag, Bytes content);
  static bool ResolveScheme(SecureProperty& bag, Bytes content);
  static void PassProperties(ISecureObject& object, SecureProperty& bag);
};

}  // namespace SCE

// The whole file in a new array, for the caller to delete[]; that of an empty file has length 0. Null, with
// `*length` 0, on any failure.
VXTOOLS_API char* ReadSecureFile(const char* path, uint32_t* length);
