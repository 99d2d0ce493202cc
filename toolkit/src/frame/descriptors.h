// The static records behind the kind and key-format getters. Their addresses are their identities.
#pragma once

#include <memory>

#include "base/memory.h"
#include "vxtoolkit/crypto.h"

namespace Toolkit {
class MethodObject;
}

// The handlers of both records answer public statuses.
struct CryptoKind {
  // Checks the caller's parameter and makes the object's own `copy` of it. Null if the kind has no parameter.
  int (*setInfo)(const void* parameter, Toolkit::AllocationList& memory, const void*& copy);

  // Gives null when memory is short.
  std::unique_ptr<Toolkit::MethodObject> (*makeMethodObject)(const CryptoKind* methodId, const void* copy);

  // The kind whose entries an init looks for in the method list. Null if there is no search.
  const CryptoKind* methodId;
};

struct CryptoKeyFormat {
  // Copies the caller's material into the key. Null for a form that only methods ask for.
  int (*set)(CryptoKey& key, const void* parameter);

  // Builds this form's `data` from another form that the key holds. Null if that can never be done.
  int (*derive)(CryptoKey& key, const void*& data);
};

// Each is defined beside its algorithm. The comments name the type of the copied parameter or of the key
// data.
namespace Toolkit::Descriptor {

extern const CryptoKind AlgMD5, AlgSHA1, AlgSHA256;
extern const CryptoKind AlgSHA1Random;  // CryptoSeedRecord, or null
extern const CryptoKind AlgRFC1113;
extern const CryptoKind AlgThresholdShares;                   // uint32_t
extern const CryptoKind AlgCBCAES, AlgCBCAESPad, AlgDES3CBC;  // the bytes of the IV
extern const CryptoKind AlgRC2CBC;                            // CryptoRC2Parameters
extern const CryptoKind AlgRC5CBC, AlgRC5CBCPad;              // CryptoRC5Parameters
extern const CryptoKind AlgRC4;
extern const CryptoKind AlgRSAPublicRaw, AlgRSAPrivateRaw, AlgRSAPKCS1Public, AlgRSAPKCS1Private;
extern const CryptoKind AlgRSAOAEPPublic, AlgRSAOAEPPrivate, AlgRSAOAEPPrivateBER;  // CryptoItem: the label

extern const CryptoKeyFormat KeyFormatRaw;         // CryptoItem
extern const CryptoKeyFormat KeyFormatRaw24;       // 24 bytes
extern const CryptoKeyFormat KeyFormatRSAPublic;   // RsaPublicKey
extern const CryptoKeyFormat KeyFormatRSAPrivate;  // RsaPrivateKey

// These two are only ways in: what they leave in the key is one of the two records above.
extern const CryptoKeyFormat KeyFormatRSAPublicBER, KeyFormatRSAPrivateBER;

}  // namespace Toolkit::Descriptor
