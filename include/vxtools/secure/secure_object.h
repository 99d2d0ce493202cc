// The cipher objects, which turn protected content into plaintext and back. Readers reach them through the
// engine (secure_content.h). Whoever makes protected content drives one directly, with the scheme's flags and
// the opposite RSA kind: no RSA kind opens what it has written itself.
//
//   const SCE::SecureObjectPtr cipher(SCE::GetRSAAESEncryption());
//   cipher->SetValue(SCE::kRSAKind, SCE::Kind::AlgRSAPKCS1Private);
//   cipher->SetInt(SCE::kAddFlags, SCE::kCipherBody | SCE::kCheckDigest | SCE::kPrintable);
//   cipher->Encrypt(text, textLength, &content, &contentLength, "private.key");
//
// Content is a head, a digest part and a body, as far as the flags ask for them; see docs/formats.md.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/secure/secure_status.h"
#include "vxtools/secure/support/kinds.h"

namespace SCE {

enum Flags : uint32_t {
  kCipherBody = 0x1,           // Without it the body is the plaintext.
  kCheckDigest = 0x10,         // The content carries an enciphered digest of the plaintext.
  kPrintable = 0x100,          // Each part is printable text.
  kHasHead = 0x1000,           // The content begins with a SecureVersionSignature.
  kVectorApart = 0x10000,      // The key block of RSA with AES leaves out the vector.
  kKeyIsPassphrase = 0x100000  // Set it before kKeyText is given.
};

enum Property : int {
  kVector = 1,   // Cut to 16 bytes, or filled up with 0xBB.
  kKeyText = 2,  // Cut to 32 bytes, or filled up with 0xAA to 16, 24 or 32. Or else a passphrase.

  // Three shares, of one length, of the printable text of an RSA key's BER encoding.
  kPublicShare1 = 3,
  kPublicShare2 = 4,
  kPublicShare3 = 5,
  kPrivateShare1 = 6,
  kPrivateShare2 = 7,
  kPrivateShare3 = 8,

  kRSAKeyText = 21,  // That text itself.
};

enum ValueId : int {
  kDigestKind = 10,     // SHA-1 until set.
  kSymmetricKind = 11,  // AES until set.
  kRSAKind = 12,        // None until set. It decides whether the RSA key is taken as public or private.
};

enum IntId : int {
  kSchemeAndVersion = 0,  // The two values of the head; the version counts with its low 16 bits.
  kAddFlags = 9,          // Flags only accumulate.
  kKeyLength = 13,        // Of a random AES key, and of the one in a key block. 16 until set.
  kModulusBits = 19,      // 0 stands for 1024.
};

// An object keeps its keys and vector from one operation to the next, and wipes them when it is released.
class VXTOOLS_API ISecureObject {
 public:
  virtual ~ISecureObject() = default;

  // Destroys the object.
  virtual void Release() = 0;

  // On kSuccess `*output` is a new array for the caller to delete[]; otherwise both outputs are unchanged.
  //
  // The RSA key is the first key of the kind's format, public or private, that can be had from: the printable
  // text in the file `keyFileName` (null or empty: none), the three shares that suit the RSA kind, and
  // kRSAKeyText. Encrypting makes up a missing AES
  // key or vector; unless a key block carries them, they are lost with the object.
  virtual Status Encrypt(const void* input, uint32_t inputLength, uint8_t** output, uint32_t* outputLength,
                         const char* keyFileName) = 0;
  virtual Status Decrypt(const void* input, uint32_t inputLength, uint8_t** output, uint32_t* outputLength,
                         const char* keyFileName) = 0;

  // Each ignores an id or number that the object has no use for. Data is copied.
  virtual void SetValue(int /*id*/, Kind /*value*/) {}
  virtual void SetBuffer(int /*property*/, const void* /*data*/, uint32_t /*length*/) {}
  virtual void SetInt(int /*id*/, uint32_t /*value*/, uint32_t /*secondValue*/ = 0) {}
};

// Each answers the one live object of its class, which it makes if there is none; null when memory is short.
// The object is shared by whoever calls the factory until one of them releases it, and then the next call
// makes a new one. All of them belong to one thread.
//
// The engine of secure_content.h takes none of these: it works on objects of its own. So an object held from
// a factory keeps its keys, vector and flags while its holder reads content through the engine, and lives
// until its holder releases it.

// Digest and body under RSA, so the body has at most one block.
VXTOOLS_API ISecureObject* GetRSAEncryption();
// Digest and body under AES. It takes no kinds and no key file.
VXTOOLS_API ISecureObject* GetAESEncryption();
// The body under AES; the digest under RSA, in a key block with the AES key and vector.
VXTOOLS_API ISecureObject* GetRSAAESEncryption();
// Nothing but the printable encoding. It takes no settings.
VXTOOLS_API ISecureObject* GetRFC1113Encode();

struct SecureObjectReleaser {
  void operator()(ISecureObject* object) const { object->Release(); }
};
using SecureObjectPtr = std::unique_ptr<ISecureObject, SecureObjectReleaser>;

}  // namespace SCE
