// The cryptography toolkit: algorithm objects, key objects, and the calls that drive them.
//
// An algorithm object is given one kind (kinds.h) and then runs init, any number of updates, and final. Init
// picks the implementation from a method list (methods.h), and may be repeated to start afresh.
//
//   const CryptoMethodEntry* const methods[] = {&kMethodSHA1, nullptr};
//   CryptoAlgorithm* sha1;
//   CryptoCreateAlgorithm(&sha1);
//   CryptoSetAlgorithmInfo(sha1, AlgSHA1, nullptr);
//   CryptoDigestInit(sha1, nullptr, methods, nullptr);
//   CryptoDigestUpdate(sha1, message, messageLength, nullptr);
//   CryptoDigestFinal(sha1, digest, &digestLength, sizeof digest, nullptr);
//   CryptoDestroyAlgorithm(&sha1);
//
// Every call answers a CryptoStatus, as an int: status.h names each one and says what it means. A call
// checks, in this order, that the objects are valid, that a kind is set, that the kind belongs to the call's
// family, that an init has succeeded (update and final), and that `outLen` and any non-empty input are not
// null. An init that fails before it reaches the algorithm (no method, no usable key) leaves the object as it
// was; one that fails later leaves it uninitialised.
//
// `out` receives at most `maxOut` bytes and `*outLen` their number. After kCryptoOutputTooSmall `*outLen` is
// the size needed, except where kinds.h says otherwise.
//
// An object serves one thread at a time; distinct objects share nothing. Whatever the toolkit frees, it first
// overwrites with zeros.
//
// Keys are read as DER, in two formats only (kinds.h): a private key as a PKCS #8 PrivateKeyInfo, a public
// one as an X.509 SubjectPublicKeyInfo. Anything else, a PEM text or a PKCS #1 RSAPrivateKey among them, is
// kCryptoBadData. `openssl pkcs8 -topk8 -nocrypt -outform DER` writes any private key in the first format,
// and `openssl pkey -pubout -outform DER` its public half in the second. The body of a PEM text, between its
// "-----BEGIN" and "-----END" lines, is the DER in the printable encoding, which AlgRFC1113 decodes.
//
// A signature of a digest that `openssl dgst -sha256 -sign` would make, and `openssl dgst -sha256 -verify`
// accepts (RSASSA-PKCS1-v1_5), is the private key's AlgRSAPKCS1Private encryption of the digest's DER
// DigestInfo: the fixed prefix that names the digest, then the digest itself. The toolkit does not add the
// prefix.
//
//   // SEQUENCE { AlgorithmIdentifier of SHA-256, OCTET STRING of 32 bytes }, up to the digest. SHA-1's
//   // is 30 21 30 09 06 05 2b 0e 03 02 1a 05 00 04 14.
//   constexpr uint8_t kSHA256DigestInfo[] = {0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
//                                            0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};
//   const CryptoMethodEntry* const rsa[] = {&kMethodRSABlindedEncrypt, &kMethodRSAPublicDecrypt, nullptr};
//
//   uint8_t block[sizeof kSHA256DigestInfo + 32];
//   std::memcpy(block, kSHA256DigestInfo, sizeof kSHA256DigestInfo);
//   // ... the message's SHA-256 digest, from CryptoDigestFinal, into block + sizeof kSHA256DigestInfo ...
//
//   const CryptoItem der = {privateKeyInfo, privateKeyInfoLength};  // PKCS #8 DER, as above.
//   CryptoKey* key;
//   CryptoCreateKey(&key);
//   CryptoSetKeyInfo(key, KeyFormatRSAPrivateBER, &der);
//
//   uint8_t signature[512];  // At least as many bytes as the modulus.
//   uint32_t written = 0, last = 0;
//   CryptoAlgorithm* signer;
//   CryptoCreateAlgorithm(&signer);
//   CryptoSetAlgorithmInfo(signer, AlgRSAPKCS1Private, nullptr);
//   CryptoEncryptInit(signer, key, rsa, nullptr);
//   CryptoEncryptUpdate(signer, signature, &written, sizeof signature, block, sizeof block, nullptr,
//                       nullptr);
//   CryptoEncryptFinal(signer, signature + written, &last, sizeof signature - written, nullptr,
//                      nullptr);
//   CryptoDestroyAlgorithm(&signer);
//   CryptoDestroyKey(&key);
//   // The signature is the first written + last bytes, as openssl writes it.
//
// Verifying is the reverse, with AlgRSAPKCS1Public and the public key (KeyFormatRSAPublicBER): decrypt the
// signature with CryptoDecryptInit, Update and Final, and it holds only when what comes out is, byte for
// byte, the DigestInfo built as above from the digest of the message. Compare the whole of it, prefix too: a
// signature that decrypts to anything else is forged or of another message or digest.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtoolkit/item.h"
#include "vxtoolkit/kinds.h"
#include "vxtoolkit/methods.h"
#include "vxtoolkit/status.h"

struct CryptoAlgorithm;
struct CryptoKey;

// Polled before each RSA exponentiation; an answer other than 0 ends the call with kCryptoStopped. Every
// `progress` argument may be null.
struct CryptoProgress {
  int (*callback)(void* argument);
  void* argument;
};

// Objects. Create leaves the handle null when memory is short. Destroy is legal in every state, accepts a
// handle that holds null, and leaves it null.

int CryptoCreateAlgorithm(CryptoAlgorithm** handle);
void CryptoDestroyAlgorithm(CryptoAlgorithm** handle);
int CryptoCreateKey(CryptoKey** handle);
void CryptoDestroyKey(CryptoKey** handle);

// Each succeeds once in an object's life, and copies whatever `parameter` holds or points to.
int CryptoSetAlgorithmInfo(CryptoAlgorithm* obj, CryptoKindGetter kind, const void* parameter);
int CryptoSetKeyInfo(CryptoKey* key, CryptoKeyFormatGetter format, const void* parameter);

// Handles that destroy their object.
struct CryptoDeleter {
  void operator()(CryptoAlgorithm* obj) const { CryptoDestroyAlgorithm(&obj); }
  void operator()(CryptoKey* key) const { CryptoDestroyKey(&key); }
};
using CryptoAlgorithmPtr = std::unique_ptr<CryptoAlgorithm, CryptoDeleter>;
using CryptoKeyPtr = std::unique_ptr<CryptoKey, CryptoDeleter>;

// Digests. They need no key. Update refuses a null `in` even when `inLen` is 0; final starts a new message.

int CryptoDigestInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                     const CryptoProgress* progress);
int CryptoDigestUpdate(CryptoAlgorithm* obj, const uint8_t* in, uint32_t inLen,
                       const CryptoProgress* progress);
int CryptoDigestFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                      const CryptoProgress* progress);

// Random bytes. Update mixes in seed material. An invalid object is kCryptoInvalidRandom here, and one that
// is not initialised kCryptoRandomNotInitialised.

int CryptoRandomInit(CryptoAlgorithm* obj, CryptoMethodList methodList, const CryptoProgress* progress);
int CryptoRandomUpdate(CryptoAlgorithm* obj, const uint8_t* in, uint32_t inLen,
                       const CryptoProgress* progress);
int CryptoGenerateRandomBytes(CryptoAlgorithm* obj, uint8_t* out, uint32_t length,
                              const CryptoProgress* progress);

// Printable encoding.

int CryptoEncodeInit(CryptoAlgorithm* obj);
int CryptoEncodeUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       const uint8_t* in, uint32_t inLen);
int CryptoEncodeFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut);

int CryptoDecodeInit(CryptoAlgorithm* obj);
int CryptoDecodeUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       const uint8_t* in, uint32_t inLen);
int CryptoDecodeFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut);

// Ciphers, RSA and secret sharing. The object does not remember its direction: pair each init with its own
// update and final. The key is needed only during init. `random` is an initialised random object, or null for
// a kind that draws nothing.

int CryptoEncryptInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                      const CryptoProgress* progress);
int CryptoEncryptUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                        const uint8_t* in, uint32_t inLen, CryptoAlgorithm* random,
                        const CryptoProgress* progress);
int CryptoEncryptFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       CryptoAlgorithm* random, const CryptoProgress* progress);

int CryptoDecryptInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                      const CryptoProgress* progress);
int CryptoDecryptUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                        const uint8_t* in, uint32_t inLen, CryptoAlgorithm* random,
                        const CryptoProgress* progress);
int CryptoDecryptFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       CryptoAlgorithm* random, const CryptoProgress* progress);
