#include "vxtools/secure/secure_object.h"

#include <algorithm>
#include <new>

#include "secure/encrypt_base.h"
#include "secure/private_objects.h"
#include "secure/step_failure.h"
#include "vxtools/secure/support/printable.h"

namespace SCE {
namespace {

class RSAEncryption : public EncryptBase {
 protected:
  RSAEncryption() : EncryptBase(/*ofDigest=*/Cipher::kRSA, /*ofBody=*/Cipher::kRSA) {}
};

class RSAAESEncryption : public EncryptBase {
 protected:
  RSAAESEncryption() : EncryptBase(/*ofDigest=*/Cipher::kRSA, /*ofBody=*/Cipher::kAES) {}
};

class AESEncryption : public EncryptBase {
 public:
  void SetValue(int, Kind) override {}

 protected:
  AESEncryption() : EncryptBase(/*ofDigest=*/Cipher::kAES, /*ofBody=*/Cipher::kAES) {}
};

class RFC1113Encode : public ISecureObject {
 protected:
  Buffer Seal(Buffer bytes, const char*) { return Valid(Encode(bytes).Result(), kEncodingFailed); }
  Buffer Open(Buffer text, const char*) { return Valid(Decode::Run(text), kEncodingFailed); }
};

// Makes a cipher object of a class that can Seal and Open: arrays in and out, and statuses. The class has one
// live object that its factory shares, and any number of private ones.
template <typename Format>
class CipherObject final : public Format {
 public:
  static ISecureObject* GetInstance() {
    if (!m_instance) m_instance.reset(new (std::nothrow) CipherObject);
    return m_instance.get();
  }

  static SecureObjectPtr MakePrivate() { return SecureObjectPtr(new (std::nothrow) CipherObject); }

  // The factory makes a new live object after this, and a private one is simply gone.
  void Release() override {
    if (this == m_instance.get()) {
      m_instance.reset();
    } else {
      delete this;
    }
  }

  Status Encrypt(const void* input, uint32_t inputLength, uint8_t** output, uint32_t* outputLength,
                 const char* keyFileName) override {
    return Run(&CipherObject::Seal, AsBytes(input, inputLength), *output, *outputLength, keyFileName);
  }

  Status Decrypt(const void* input, uint32_t inputLength, uint8_t** output, uint32_t* outputLength,
                 const char* keyFileName) override {
    return Run(&CipherObject::Open, AsBytes(input, inputLength), *output, *outputLength, keyFileName);
  }

 private:
  Status Run(Buffer (CipherObject::*operation)(Buffer, const char*), Bytes input, uint8_t*& output,
             uint32_t& outputLength, const char* keyFileName) try {
    const Buffer result = (this->*operation)(Valid(Buffer(input), kOutOfMemory), keyFileName);
    auto* copy = new (std::nothrow) uint8_t[result.GetLength()];
    if (!copy) return kOutOfMemory;
    std::ranges::copy(result.View(), copy);
    output = copy;
    outputLength = result.GetLength();
    return kSuccess;
  } catch (const StepFailure& failure) {
    return failure.status;
  }

  static inline std::unique_ptr<ISecureObject> m_instance;
};

}  // namespace

ISecureObject* GetRSAEncryption() { return CipherObject<RSAEncryption>::GetInstance(); }
ISecureObject* GetAESEncryption() { return CipherObject<AESEncryption>::GetInstance(); }
ISecureObject* GetRSAAESEncryption() { return CipherObject<RSAAESEncryption>::GetInstance(); }
ISecureObject* GetRFC1113Encode() { return CipherObject<RFC1113Encode>::GetInstance(); }

SecureObjectPtr MakeRSAEncryption() { return CipherObject<RSAEncryption>::MakePrivate(); }
SecureObjectPtr MakeAESEncryption() { return CipherObject<AESEncryption>::MakePrivate(); }
SecureObjectPtr MakeRSAAESEncryption() { return CipherObject<RSAAESEncryption>::MakePrivate(); }
SecureObjectPtr MakeRFC1113Encode() { return CipherObject<RFC1113Encode>::MakePrivate(); }

}  // namespace SCE
