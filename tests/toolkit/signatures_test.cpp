// Signing and verifying a digest as crypto.h shows it, with libcrypto's RSASSA-PKCS1-v1_5 (what `openssl dgst
// -sign` and `-verify` do) as the judge of both directions, and the key formats that the toolkit reads.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>
#include <string>

#include "toolkit/harness.h"

namespace {

using Signatures = WatchedHeap;

// As the header builds it: the DigestInfo's prefix, then the digest.
struct Digest {
  const char* name;
  CryptoKindGetter kind;
  const EVP_MD* (*oracle)();
  Data digestInfoPrefix;
};

const Digest kDigests[] = {
    {"SHA-256", AlgSHA256, EVP_sha256, Hex("3031300d060960864801650304020105000420")},
    {"SHA-1", AlgSHA1, EVP_sha1, Hex("3021300906052b0e03021a05000414")},
};

// One list serves both directions, with an entry for encrypting and one for decrypting; the null
// ends it.
const CryptoMethodEntry* const kRsa[] = {&kMethodRSABlindedEncrypt, &kMethodRSAPublicDecrypt, nullptr};

// Hashes with the toolkit itself, so the block tests its digests along with its RSA. `out` has
// room for the longer digest, 32 bytes; SHA-1 fills 20 of them, and `length` leaves out the rest.
Data DigestInfoOf(const Digest& digest, const Data& message) {
  const CryptoAlgorithmPtr hash = NewAlgorithm(digest.kind);
  const CryptoMethodEntry* const methods[] = {&kMethodSHA1, &kMethodSHA256, nullptr};
  EXPECT_EQ(CryptoDigestInit(hash.get(), nullptr, methods, nullptr), 0);
  EXPECT_EQ(CryptoDigestUpdate(hash.get(), ItemFor(message).data, SizeOf(message), nullptr), 0);
  uint8_t out[32];
  uint32_t length = 0;
  EXPECT_EQ(CryptoDigestFinal(hash.get(), out, &length, sizeof out, nullptr), 0);
  return digest.digestInfoPrefix + Data(out, out + length);
}

// The RSA step of either direction, with the calls in the header's order. Empty when a call fails.
Data Transform(CryptoKindGetter kind, bool encrypts, const Data& keyDer, CryptoKeyFormatGetter format,
               const Data& in) {
  const CryptoKeyPtr key = NewKey(keyDer, format);
  const CryptoAlgorithmPtr rsa = NewAlgorithm(kind);
  uint8_t out[512];
  uint32_t written = 0, last = 0;
  const auto init = encrypts ? CryptoEncryptInit : CryptoDecryptInit;
  const auto update = encrypts ? CryptoEncryptUpdate : CryptoDecryptUpdate;
  const auto final = encrypts ? CryptoEncryptFinal : CryptoDecryptFinal;
  // Each call runs only if the one before it returned 0. Final writes behind Update's bytes and is
  // told only the room left: had Update written 256, that would be 512 - 256 = 256.
  if (init(rsa.get(), key.get(), kRsa, nullptr) != 0 ||
      update(rsa.get(), out, &written, sizeof out, in.data(), SizeOf(in), nullptr, nullptr) != 0 ||
      final(rsa.get(), out + written, &last, sizeof out - written, nullptr, nullptr) != 0) {
    return {};
  }
  return Data(out, out + written + last);
}

// A key of libcrypto's, and what it writes of it.
class OpensslKey {
 public:
  // Generates a new 2048-bit key for each object, so no test can rely on fixed key or signature
  // bytes.
  OpensslKey() : m_key(EVP_RSA_gen(2048), EVP_PKEY_free) {}

  Data PrivateKeyInfo() const {
    const std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
        EVP_PKEY2PKCS8(m_key.get()), PKCS8_PRIV_KEY_INFO_free);
    return Encode([&](uint8_t** out) { return i2d_PKCS8_PRIV_KEY_INFO(info.get(), out); });
  }
  Data SubjectPublicKeyInfo() const {
    return Encode([&](uint8_t** out) { return i2d_PUBKEY(m_key.get(), out); });
  }
  // The traditional form, a bare RSAPrivateKey.
  Data Pkcs1PrivateKey() const {
    return Encode([&](uint8_t** out) { return i2d_PrivateKey(m_key.get(), out); });
  }
  Data Pem() const {
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new(BIO_s_mem()), BIO_free);
    // No cipher and no passphrase are given, so the key is written unencrypted.
    PEM_write_bio_PrivateKey(text.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    char* bytes = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied out before `text` frees
    // it.
    const long length = BIO_get_mem_data(text.get(), &bytes);
    return Data(bytes, bytes + length);
  }

  Data Sign(const Digest& digest, const Data& message) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Data signature(512);
    // Goes in as the room available and comes back as the bytes written, 256 for a 2048-bit key;
    // resize then cuts off the rest.
    size_t length = signature.size();
    EXPECT_EQ(EVP_DigestSignInit(context.get(), nullptr, digest.oracle(), nullptr, m_key.get()), 1);
    EXPECT_EQ(EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()), 1);
    signature.resize(length);
    return signature;
  }
  bool Verifies(const Digest& digest, const Data& message, const Data& signature) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Compared with 1 because a failure can be 0 or negative, and a negative number would count as
    // true.
    return EVP_DigestVerifyInit(context.get(), nullptr, digest.oracle(), nullptr, m_key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                            message.size()) == 1;
  }

 private:
  // Runs an i2d function twice: given null it only returns the length, then it writes into a
  // buffer of that size.
  template <typename Write>
  static Data Encode(Write write) {
    Data der(static_cast<size_t>(write(nullptr)));
    // The second call moves this pointer past the last byte written, so it needs a variable of its
    // own.
    uint8_t* next = der.data();
    write(&next);
    return der;
  }

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

// Signing here means encrypting the DigestInfo with the private key, and checking means decrypting
// with the public key and comparing blocks. libcrypto starts from the message itself, so a wrong
// prefix or digest fails the test just as wrong RSA would.
TEST_F(Signatures, AgreeWithOpensslBothWays) {
  const OpensslKey key;
  const Data privateKey = key.PrivateKeyInfo(), publicKey = key.SubjectPublicKeyInfo();
  const Data message = Noise(1000);
  for (const Digest& digest : kDigests) {
    SCOPED_TRACE(digest.name);
    const Data block = DigestInfoOf(digest, message);
    const Data ours = Transform(AlgRSAPKCS1Private, true, privateKey, KeyFormatRSAPrivateBER, block);
    EXPECT_TRUE(key.Verifies(digest, message, ours));
    // The padding of a signature draws nothing, so both sign alike.
    const Data theirs = key.Sign(digest, message);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(Transform(AlgRSAPKCS1Public, false, publicKey, KeyFormatRSAPublicBER, theirs), block);

    // What a forgery or another message decrypts to is not the DigestInfo.
    Data forged = theirs;
    forged[forged.size() / 2] ^= 1;
    // The flipped bit normally spoils the padding, so Transform comes back empty; a block that did
    // decrypt would differ as well.
    EXPECT_NE(Transform(AlgRSAPKCS1Public, false, publicKey, KeyFormatRSAPublicBER, forged), block);
    // This signature is valid, but for a 999-byte message, so what differs is the digest inside
    // the block.
    EXPECT_NE(
        Transform(AlgRSAPKCS1Public, false, publicKey, KeyFormatRSAPublicBER, key.Sign(digest, Noise(999))),
        block);
  }
}

// Only DER PKCS #8 and X.509 keys are read; a PEM text becomes one once its body is decoded.
TEST_F(Signatures, KeysAreReadOnlyInTheirTwoDerFormats) {
  const OpensslKey key;
  const Data pem = key.Pem();
  const std::string text(pem.begin(), pem.end());
  // The body runs from behind the BEGIN line up to the END line. Its line breaks stay in and are
  // left to the decoder.
  const size_t bodyStart = text.find('\n') + 1;
  const std::string body = text.substr(bodyStart, text.find("-----END") - bodyStart);
  const CryptoAlgorithmPtr decoder = NewAlgorithm(AlgRFC1113);
  ASSERT_EQ(CryptoDecodeInit(decoder.get()), 0);
  // Four characters carry three bytes, so the length of the body is more than enough room.
  Data decoded(body.size());
  uint32_t written = 0, last = 0;
  ASSERT_EQ(
      CryptoDecodeUpdate(decoder.get(), decoded.data(), &written, SizeOf(decoded),
                         reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size())),
      0);
  ASSERT_EQ(CryptoDecodeFinal(decoder.get(), decoded.data() + written, &last, SizeOf(decoded) - written), 0);
  decoded.resize(written + last);
  EXPECT_EQ(decoded, key.PrivateKeyInfo());

  // The refused rows hold real keys in the wrong form: text instead of DER, a bare RSAPrivateKey,
  // and a public key offered as a private one. The X.509 bytes appear twice, accepted or refused
  // by the format alone.
  const struct {
    const char* name;
    Data material;
    CryptoKeyFormatGetter format;
    int status;
  } cases[] = {
      {"PKCS #8", key.PrivateKeyInfo(), KeyFormatRSAPrivateBER, kCryptoOk},
      {"X.509", key.SubjectPublicKeyInfo(), KeyFormatRSAPublicBER, kCryptoOk},
      {"PEM", key.Pem(), KeyFormatRSAPrivateBER, kCryptoBadData},
      {"PKCS #1", key.Pkcs1PrivateKey(), KeyFormatRSAPrivateBER, kCryptoBadData},
      {"X.509 as a private key", key.SubjectPublicKeyInfo(), KeyFormatRSAPrivateBER, kCryptoBadData},
  };
  for (const auto& [name, material, format, status] : cases)
    EXPECT_EQ(KeyStatus(material, format), status) << name;
}

}  // namespace
