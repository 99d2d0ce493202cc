// What an algorithm object can compute (its kind), and the formats in which a key object takes its material.
//
// Both are named by a getter function, which is handed to CryptoSetAlgorithmInfo or CryptoSetKeyInfo together
// with the parameter described here. Getters may be compared to tell kinds apart.
#pragma once

#include <cstdint>

struct CryptoKind;
struct CryptoKeyFormat;

// Mind the difference: a kind getter answers 0 for success, a key-format getter answers non-zero.
using CryptoKindGetter = int (*)(const CryptoKind** kind);
using CryptoKeyFormatGetter = int (*)(const CryptoKeyFormat** format);

// Key formats. The parameter of each is a CryptoItem.

// Any bytes: the key of a symmetric cipher.
int KeyFormatRaw(const CryptoKeyFormat** format);
// A PKCS #8 PrivateKeyInfo with two or more primes. Such a key serves the public-key kinds too.
int KeyFormatRSAPrivateBER(const CryptoKeyFormat** format);
// An X.509 SubjectPublicKeyInfo.
int KeyFormatRSAPublicBER(const CryptoKeyFormat** format);

// Digests of 16, 20 and 32 bytes; no parameter. A final that lacks room keeps the message; only MD5 then
// tells the size needed.

int AlgMD5(const CryptoKind** kind);
int AlgSHA1(const CryptoKind** kind);
int AlgSHA256(const CryptoKind** kind);

// The generator of FIPS 186-2, appendix 3.1. Until it is seeded it gives one fixed sequence.
// Parameter: a CryptoSeedRecord, or null for neither option.
int AlgSHA1Random(const CryptoKind** kind);

struct CryptoSeedRecord {
  const uint8_t* q = nullptr;  // Big-endian. When given, each request yields a number from 1 to q - 1.
  uint32_t qLength = 0;
  const uint8_t* xkey = nullptr;  // A seed key of 20 to 64 bytes.
  uint32_t xkeyLength = 0;
};

// The printable encoding of RFC 1113, without line breaks; no parameter. Decoding skips spaces, tabs and line
// ends, and holds the last four symbols back for the final. After a failure, init again.
int AlgRFC1113(const CryptoKind** kind);

// Block ciphers in CBC mode, with a KeyFormatRaw key. Every final starts a new message under the same IV.
//
// `out` may be `in` only while no bytes are held over from an earlier update. A decrypt update that lacks
// room answers length 0 and consumes nothing, but a decrypt final that lacks room loses the last block. The
// padded kinds use PKCS #7; when the pad bytes differ, the final writes the data before them and answers
// kCryptoBadData.

// Parameter: the 16 bytes of the IV. The key has 16, 24 or 32 bytes.
int AlgCBCAESPad(const CryptoKind** kind);
// Parameter: CryptoRC5Parameters. The key has at most 255 bytes.
int AlgRC5CBC(const CryptoKind** kind);
int AlgRC5CBCPad(const CryptoKind** kind);

struct CryptoRC5Parameters {
  uint32_t version;       // At most 16.
  uint32_t rounds;        // At most 255.
  uint32_t wordSizeBits;  // Must be 32.
  const uint8_t* iv;      // 8 bytes.
};

// A stream cipher with a KeyFormatRaw key of 1 to 256 bytes, which the final forgets; no parameter. `out` may
// be `in`. An update that lacks room leaves `*outLen` alone.
int AlgRC4(const CryptoKind** kind);

// RSA (RFC 8017) with a modulus of k bytes, at most 4096 bits.

// Any number of whole k-byte blocks, each below the modulus; no parameter. Both directions compute the same.
int AlgRSAPublicRaw(const CryptoKind** kind);
int AlgRSAPrivateRaw(const CryptoKind** kind);

// One message of at most k - 11 bytes, which the final turns into one block or back; no parameter. The public
// key encrypts with block type 2, which needs a random object, and the private key with block type 1.
int AlgRSAPKCS1Public(const CryptoKind** kind);
int AlgRSAPKCS1Private(const CryptoKind** kind);

// One message of at most k - 42 bytes, with SHA-1 and MGF1. The public key only encrypts, with a random
// object, and the private key only decrypts. Parameter: CryptoOAEPParameters, or null for an empty label.
int AlgRSAOAEPPublic(const CryptoKind** kind);
int AlgRSAOAEPPrivate(const CryptoKind** kind);
// Parameter: a CryptoItem that holds the BER AlgorithmIdentifier, with all three tagged fields present.
int AlgRSAOAEPPrivateBER(const CryptoKind** kind);

// Each name is null, the text shown, or the content octets of the matching object identifier.
struct CryptoOAEPParameters {
  const char* hash = nullptr;           // "sha1"
  const char* maskGenerator = nullptr;  // "mgf1"
  const char* maskHash = nullptr;       // "sha1"
  const char* labelSource = nullptr;    // "specifiedParameters"
  const uint8_t* label = nullptr;
  uint32_t labelLength = 0;
};

// Shamir's threshold sharing over GF(2^8). Parameter: the threshold, a uint32_t from 2 to 255. It needs
// neither key nor method list.
//
// Each encrypt update is given the same secret at the same address, and a random object, and writes the next
// share: one byte longer than the secret, and ending in its number. Each decrypt update takes one share, and
// the decrypt final writes the secret. Nothing tells a forged share from a genuine one.
int AlgThresholdShares(const CryptoKind** kind);
