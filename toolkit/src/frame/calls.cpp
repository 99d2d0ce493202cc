// The init, update and final calls of every family: the checks they share, and the step to the method object.

#include <functional>

#include "encoding/printable.h"
#include "frame/method_objects.h"
#include "frame/objects.h"
#include "vxtoolkit/crypto.h"

using namespace Toolkit;

namespace {

// An algorithm object seen as one of T's family. The first check that fails decides the status, and once one
// has failed the others do nothing.
template <class T>
class Call {
 public:
  // The handle is tested before a key or random argument, so a call with a bad handle and a bad
  // key reports the handle.
  explicit Call(CryptoAlgorithm* obj) : m_obj(obj) {
    Require(IsValid(obj), kIsRandom ? kCryptoInvalidRandom : kCryptoInvalidAlgorithm);
  }

  // A null key passes here, because only the method list tells whether one is needed: MethodSearch
  // answers kCryptoInvalidKey when it reaches an entry that names a key format and has no key to
  // give it.
  Call& WithKey(const CryptoKey* key) { return Require(!key || IsValid(key), kCryptoInvalidKey); }
  // Null passes as well. The family and the initialised state of `random` are not looked at here.
  Call& WithRandom(const CryptoAlgorithm* random) {
    return Require(!random || IsValid(random), kCryptoInvalidRandom);
  }

  // Runs `operation` on the method object.
  int Init(auto operation) {
    // Must stay ahead of the next line: when the handle has failed its check, m_obj may be null or
    // point at something else, and reading methodObject through it would be undefined.
    TOOLKIT_TRY(m_status);
    MethodObject* object = m_obj->methodObject.get();
    if (!object) return kCryptoNoKind;
    // This is what makes the static_cast below valid. A digest call on a cipher object, for
    // example, ends here with kCryptoWrongOperation.
    if (object->GetFamily() != T::kFamily) return kCryptoWrongOperation;
    return operation(static_cast<T&>(*object));
  }

  // The same, once an init has succeeded.
  int Use(auto operation) {
    // Going through Init puts the initialised test after the family test. The operations may then
    // call Chosen(), which dereferences the method without testing it.
    return Init([&](T& object) -> int {
      if (!object.IsInitialised()) return kIsRandom ? kCryptoRandomNotInitialised : kCryptoNotInitialised;
      return operation(object);
    });
  }

  // The same for an operation that takes the Output and the input as well.
  int Update(uint8_t* out, uint32_t* outLen, uint32_t maxOut, const uint8_t* in, uint32_t inLen,
             auto operation) {
    return Use([&](T& object) -> int {
      // Null input is accepted only with length 0. The method object picks the status, so a kind
      // can override MissingInputStatus to answer something else.
      if (!in && inLen != 0) return object.MissingInputStatus();
      if (!outLen) return kCryptoNullPointer;
      // A null `out` turns the capacity into 0 whatever maxOut says, which makes it a way to ask
      // for the size. With maxOut 100 and 16 bytes to come, an operation that calls
      // Output::Announce sets *outLen to 16 and gets false, because 16 > 0.
      return operation(object, Output{out, *outLen, out ? maxOut : 0}, Bytes(in, inLen));
    });
  }

  // Reuses Update with null input of length 0, which passes the missing-input test, and drops the
  // empty Bytes before calling `operation`.
  int Final(uint8_t* out, uint32_t* outLen, uint32_t maxOut, auto operation) {
    return Update(out, outLen, maxOut, nullptr, 0,
                  [&](T& object, Output output, Bytes) { return operation(object, output); });
  }

 private:
  static constexpr bool kIsRandom = T::kFamily == Family::kRandom;

  Call& Require(bool condition, int failure) {
    if (m_status == kCryptoOk && !condition) m_status = failure;
    return *this;
  }

  CryptoAlgorithm* m_obj;
  int m_status = kCryptoOk;
};

int CipherInit(CryptoAlgorithm* obj, const InitRequest& request) {
  return Call<CipherObject>(obj).WithKey(request.key).Init([&](CipherObject& cipher) {
    return cipher.Init(request);
  });
}

int CipherUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut, const uint8_t* in,
                 uint32_t inLen, const CipherCall& call) {
  const auto update = [&](CipherObject& cipher, Output to, Bytes from) {
    return cipher.Update(to, from, call);
  };
  // The random object is checked for decryption too, since both directions come through here.
  return Call<CipherObject>(obj).WithRandom(call.random).Update(out, outLen, maxOut, in, inLen, update);
}

int CipherFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                const CipherCall& call) {
  const auto finish = [&](CipherObject& cipher, Output to) { return cipher.Final(to, call); };
  return Call<CipherObject>(obj).WithRandom(call.random).Final(out, outLen, maxOut, finish);
}

}  // namespace

int CryptoDigestInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                     const CryptoProgress*) {
  return Call<DigestObject>(obj).WithKey(key).Init(
      [&](DigestObject& digest) { return digest.Init(key, methodList); });
}

int CryptoDigestUpdate(CryptoAlgorithm* obj, const uint8_t* in, uint32_t inLen, const CryptoProgress*) {
  return Call<DigestObject>(obj).Use([&](DigestObject& digest) {
    // Null input is refused even when inLen is 0, unlike in CryptoRandomUpdate. ToPublicStatus
    // turns the method's own result into a status for the caller.
    return in ? ToPublicStatus(digest.Chosen().Update({in, inLen})) : kCryptoNullPointer;
  });
}

int CryptoDigestFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                      const CryptoProgress*) {
  return Call<DigestObject>(obj).Final(out, outLen, maxOut, [](DigestObject& digest, Output to) {
    return ToPublicStatus(digest.Chosen().Final(to));
  });
}

int CryptoRandomInit(CryptoAlgorithm* obj, CryptoMethodList methodList, const CryptoProgress*) {
  // With no key to offer, an entry that names a key format fails with kCryptoInvalidKey, and the
  // search goes on to the next.
  return Call<RandomObject>(obj).Init([&](RandomObject& random) { return random.Init(nullptr, methodList); });
}

int CryptoRandomUpdate(CryptoAlgorithm* obj, const uint8_t* in, uint32_t inLen, const CryptoProgress*) {
  return Call<RandomObject>(obj).Use([&](RandomObject& random) {
    return in || inLen == 0 ? ToPublicStatus(random.Chosen().Seed({in, inLen})) : kCryptoNullPointer;
  });
}

int CryptoGenerateRandomBytes(CryptoAlgorithm* obj, uint8_t* out, uint32_t length, const CryptoProgress*) {
  return Call<RandomObject>(obj).Use([&](RandomObject& random) {
    return out || length == 0 ? ToPublicStatus(random.Chosen().Generate({out, length})) : kCryptoNullPointer;
  });
}

int CryptoEncodeInit(CryptoAlgorithm* obj) {
  // std::mem_fn makes a callable that takes the object first, as Init passes it. ToPublicStatus is
  // not needed, because method objects already answer public statuses.
  return Call<PrintableObject>(obj).Init(std::mem_fn(&PrintableObject::Init));
}

int CryptoEncodeUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       const uint8_t* in, uint32_t inLen) {
  return Call<PrintableObject>(obj).Update(out, outLen, maxOut, in, inLen,
                                           std::mem_fn(&PrintableObject::EncodeUpdate));
}

int CryptoEncodeFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
  return Call<PrintableObject>(obj).Final(out, outLen, maxOut, std::mem_fn(&PrintableObject::EncodeFinal));
}

// Both directions start from the same Init, which is not told which one is meant. The direction
// shows only in whether the encode or the decode calls follow.
int CryptoDecodeInit(CryptoAlgorithm* obj) { return CryptoEncodeInit(obj); }

int CryptoDecodeUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       const uint8_t* in, uint32_t inLen) {
  return Call<PrintableObject>(obj).Update(out, outLen, maxOut, in, inLen,
                                           std::mem_fn(&PrintableObject::DecodeUpdate));
}

int CryptoDecodeFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
  return Call<PrintableObject>(obj).Final(out, outLen, maxOut, std::mem_fn(&PrintableObject::DecodeFinal));
}

int CryptoEncryptInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                      const CryptoProgress*) {
  // CryptoBlockCipherObject hands the direction to MethodSearch, which tries only entries listed
  // under the same one.
  return CipherInit(obj, {Direction::kEncrypt, key, methodList});
}

int CryptoEncryptUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                        const uint8_t* in, uint32_t inLen, CryptoAlgorithm* random,
                        const CryptoProgress* progress) {
  return CipherUpdate(obj, out, outLen, maxOut, in, inLen, {Direction::kEncrypt, random, progress});
}

int CryptoEncryptFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       CryptoAlgorithm* random, const CryptoProgress* progress) {
  return CipherFinal(obj, out, outLen, maxOut, {Direction::kEncrypt, random, progress});
}

int CryptoDecryptInit(CryptoAlgorithm* obj, CryptoKey* key, CryptoMethodList methodList,
                      const CryptoProgress*) {
  return CipherInit(obj, {Direction::kDecrypt, key, methodList});
}

int CryptoDecryptUpdate(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                        const uint8_t* in, uint32_t inLen, CryptoAlgorithm* random,
                        const CryptoProgress* progress) {
  return CipherUpdate(obj, out, outLen, maxOut, in, inLen, {Direction::kDecrypt, random, progress});
}

int CryptoDecryptFinal(CryptoAlgorithm* obj, uint8_t* out, uint32_t* outLen, uint32_t maxOut,
                       CryptoAlgorithm* random, const CryptoProgress* progress) {
  return CipherFinal(obj, out, outLen, maxOut, {Direction::kDecrypt, random, progress});
}
