#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "vxtoolkit/crypto.h"

namespace {

using Data = std::vector<uint8_t>;

constexpr uint32_t kMessageSize = 16 * 1024;
constexpr uint32_t kAesBlockSize = 16;
constexpr uint32_t kRsaBlockSize = 2048 / 8;

const CryptoMethodEntry* const kMethods[] = {
    &kMethodSHA1, &kMethodSHA256, &kMethodAESEncrypt, &kMethodAESDecrypt, &kMethodRSABlindedDecrypt, nullptr};

Data Noise(size_t size) {
  std::mt19937 random(1);
  Data data(size);
  std::ranges::generate(data, random);
  return data;
}

CryptoAlgorithmPtr NewAlgorithm(CryptoKindGetter kind, const void* parameter = nullptr) {
  CryptoAlgorithm* obj;
  CryptoCreateAlgorithm(&obj);
  CryptoSetAlgorithmInfo(obj, kind, parameter);
  return CryptoAlgorithmPtr(obj);
}

CryptoKeyPtr NewKey(CryptoKeyFormatGetter format, const Data& material) {
  CryptoKey* key;
  CryptoCreateKey(&key);
  const CryptoItem item = {material.data(), static_cast<uint32_t>(material.size())};
  CryptoSetKeyInfo(key, format, &item);
  return CryptoKeyPtr(key);
}

// Times `work`, which answers whether it succeeded.
void Repeat(benchmark::State& state, auto work) {
  for (auto _ : state) {
    if (!work()) return state.SkipWithError("the operation failed");
  }
}

template <CryptoKindGetter kKind>
void Digest(benchmark::State& state) {
  const Data message = Noise(kMessageSize);
  const CryptoAlgorithmPtr obj = NewAlgorithm(kKind);
  uint8_t value[32];
  uint32_t length;
  Repeat(state, [&] {
    return CryptoDigestInit(obj.get(), nullptr, kMethods, nullptr) == 0 &&
           CryptoDigestUpdate(obj.get(), message.data(), kMessageSize, nullptr) == 0 &&
           CryptoDigestFinal(obj.get(), value, &length, sizeof value, nullptr) == 0;
  });
}

template <const EVP_MD* (*kDigest)()>
void DigestReference(benchmark::State& state) {
  const Data message = Noise(kMessageSize);
  uint8_t value[32];
  Repeat(state, [&] { return EVP_Digest(message.data(), kMessageSize, value, nullptr, kDigest(), nullptr); });
}

// A padded message there and back, with a 192-bit key as protected content has.
struct AesWork {
  const Data key = Noise(24), iv = Noise(kAesBlockSize), message = Noise(kMessageSize);
  Data secret = Data(kMessageSize + kAesBlockSize), plain = Data(secret.size() + kAesBlockSize);
};

void Aes(benchmark::State& state) {
  AesWork work;
  const CryptoKeyPtr key = NewKey(KeyFormatRaw, work.key);
  const CryptoAlgorithmPtr obj = NewAlgorithm(AlgCBCAESPad, work.iv.data());
  const auto run = [&](auto init, auto update, auto finish, const Data& in, Data& out) {
    const auto room = static_cast<uint32_t>(out.size());
    uint32_t body, tail;
    return init(obj.get(), key.get(), kMethods, nullptr) == 0 &&
           update(obj.get(), out.data(), &body, room, in.data(), in.size(), nullptr, nullptr) == 0 &&
           finish(obj.get(), out.data() + body, &tail, room - body, nullptr, nullptr) == 0;
  };
  Repeat(state, [&] {
    return run(CryptoEncryptInit, CryptoEncryptUpdate, CryptoEncryptFinal, work.message, work.secret) &&
           run(CryptoDecryptInit, CryptoDecryptUpdate, CryptoDecryptFinal, work.secret, work.plain);
  });
}

void AesReference(benchmark::State& state) {
  AesWork work;
  const std::shared_ptr<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const auto run = [&](bool encrypts, const Data& in, Data& out) {
    int body, tail;
    return EVP_CipherInit_ex(context.get(), EVP_aes_192_cbc(), nullptr, work.key.data(), work.iv.data(),
                             encrypts) &&
           EVP_CipherUpdate(context.get(), out.data(), &body, in.data(), static_cast<int>(in.size())) &&
           EVP_CipherFinal_ex(context.get(), out.data() + body, &tail);
  };
  Repeat(state, [&] { return run(true, work.message, work.secret) && run(false, work.secret, work.plain); });
}

// One key for both sides, each of which blinds its input, and blocks that hold a padded message each.
struct RsaWork {
  RsaWork() {
    const std::shared_ptr<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY_encrypt_init(context.get());
    for (size_t i = 0; i < blocks.size(); ++i) {
      size_t size = kRsaBlockSize;
      EVP_PKEY_encrypt(context.get(), blocks[i].data(), &size, Noise(20 + i).data(), 20 + i);
    }
  }

  Data PrivateKeyInfo() const {
    const std::shared_ptr<PKCS8_PRIV_KEY_INFO> info(EVP_PKEY2PKCS8(key.get()), PKCS8_PRIV_KEY_INFO_free);
    Data encoded(i2d_PKCS8_PRIV_KEY_INFO(info.get(), nullptr));
    uint8_t* next = encoded.data();
    i2d_PKCS8_PRIV_KEY_INFO(info.get(), &next);
    return encoded;
  }

  static const RsaWork& Shared() {
    static const RsaWork work;
    return work;
  }

  const std::shared_ptr<EVP_PKEY> key{EVP_RSA_gen(8 * kRsaBlockSize), EVP_PKEY_free};
  std::vector<Data> blocks{8, Data(kRsaBlockSize)};
};

void RsaPrivate(benchmark::State& state) {
  const RsaWork& work = RsaWork::Shared();
  const CryptoAlgorithmPtr obj = NewAlgorithm(AlgRSAPKCS1Private);
  CryptoDecryptInit(obj.get(), NewKey(KeyFormatRSAPrivateBER, work.PrivateKeyInfo()).get(), kMethods,
                    nullptr);
  const auto decrypt = [&](const Data& block) {
    uint8_t out[kRsaBlockSize];
    uint32_t length;
    return CryptoDecryptUpdate(obj.get(), out, &length, sizeof out, block.data(), kRsaBlockSize, nullptr,
                               nullptr) == 0 &&
           CryptoDecryptFinal(obj.get(), out, &length, sizeof out, nullptr, nullptr) == 0;
  };
  Repeat(state, [&] { return std::ranges::all_of(work.blocks, decrypt); });
}

void RsaPrivateReference(benchmark::State& state) {
  const RsaWork& work = RsaWork::Shared();
  const std::shared_ptr<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(work.key.get(), nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY_decrypt_init(context.get());
  const auto decrypt = [&](const Data& block) {
    uint8_t out[kRsaBlockSize];
    size_t length = sizeof out;
    return EVP_PKEY_decrypt(context.get(), out, &length, block.data(), kRsaBlockSize) == 1;
  };
  Repeat(state, [&] { return std::ranges::all_of(work.blocks, decrypt); });
}

BENCHMARK(Aes)->Name("aes_cbc/vxtools");
BENCHMARK(AesReference)->Name("aes_cbc/reference");
BENCHMARK(Digest<AlgSHA1>)->Name("sha1/vxtools");
BENCHMARK(DigestReference<EVP_sha1>)->Name("sha1/reference");
BENCHMARK(Digest<AlgSHA256>)->Name("sha256/vxtools");
BENCHMARK(DigestReference<EVP_sha256>)->Name("sha256/reference");
BENCHMARK(RsaPrivate)->Name("rsa2048_private/vxtools");
BENCHMARK(RsaPrivateReference)->Name("rsa2048_private/reference");

}  // namespace
