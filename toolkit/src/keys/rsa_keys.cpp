#include "keys/rsa_keys.h"

#include "ber/decoder.h"
#include "ber/identifiers.h"
#include "frame/objects.h"

namespace Toolkit {
namespace {

constexpr CryptoBERTemplateEntry Unsigned(uint32_t valueIndex) {
  return {kBERInteger, BERUnsignedInteger, valueIndex};
}

// clang-format off
constexpr CryptoBERTemplateEntry kPrivateKeyInfo[] = {
    {kBERSequence},
      {kBERInteger, BERUint16Expected, 1},           // version
      {kBERSequence},
        {kBERObjectIdentifier, BERRawItem, 2},       // algorithm
        {kBERAny | kBEROptional},                    // parameters
      {kBEREnd},
      {kBEROctetString, BERRawItem, 3},              // privateKey
      {BERTagged(0) | kBERImplicit | kBEROptional},  // attributes
      {kBEREnd},
    {kBEREnd},
};

constexpr CryptoBERTemplateEntry kRsaPrivateKey[] = {
    {kBERSequence},
      {kBERInteger, BERUint16, 1},                   // version
      Unsigned(2), Unsigned(3), Unsigned(4),         // modulus, publicExponent, privateExponent
      Unsigned(5), Unsigned(6),                      // prime1, prime2
      Unsigned(7), Unsigned(8), Unsigned(9),         // exponent1, exponent2, coefficient
      {kBERSequence | kBEROptional, BERRawItem, 10}, // otherPrimeInfos
      {kBEREnd},
    {kBEREnd},
};

constexpr CryptoBERTemplateEntry kOtherPrimeInfo[] = {
    {kBERSequence},
      Unsigned(1), Unsigned(2), Unsigned(3),  // prime, exponent, coefficient
    {kBEREnd},
};

constexpr CryptoBERTemplateEntry kSubjectPublicKeyInfo[] = {
    {kBERSequence},
      {kBERSequence},
        {kBERObjectIdentifier, BERRawItem, 1},  // algorithm
        {kBERAny | kBEROptional},               // parameters
      {kBEREnd},
      {kBERBitString, BERBitString, 2},         // subjectPublicKey
    {kBEREnd},
};

constexpr CryptoBERTemplateEntry kRsaPublicKey[] = {
    {kBERSequence},
      Unsigned(1), Unsigned(2),  // modulus, publicExponent
    {kBEREnd},
};
// clang-format on

constexpr uint16_t kMultiPrimeVersion = 1;

int CountElements(Bytes list, size_t& count) {
  BERElement element;
  for (count = 0; !list.empty(); list = list.subspan(element.whole.size()), ++count) {
    TOOLKIT_TRY(BERCodeToStatus(BERReadElement(list, element)));
  }
  return kCryptoOk;
}

// Fills in the key's third and further primes.
int DecodeOtherPrimes(Bytes list, const RsaPrivateKey& key) {
  for (size_t i = 2; i < key.primes.size(); ++i) {
    uint32_t consumed = 0;
    TOOLKIT_TRY(BERCodeToStatus(
        CryptoBERDecode(kOtherPrimeInfo, list, &consumed,
                        {nullptr, &key.primes[i], &key.exponents[i], &key.coefficients[i - 1]})));
    list = list.subspan(consumed);
  }
  return kCryptoOk;
}

// The integers of `key` are left pointing into `encoded`.
int DecodePrivateKey(const CryptoItem& encoded, AllocationList& memory, RsaPrivateKey& key) {
  uint16_t version = 0;
  CryptoItem p, q, dP, dQ, qInverse, otherPrimes;
  TOOLKIT_TRY(BERDecodeItem(kRsaPrivateKey, encoded,
                            {nullptr, &version, &key.publicKey.modulus, &key.publicKey.exponent,
                             &key.privateExponent, &p, &q, &dP, &dQ, &qInverse, &otherPrimes}));
  size_t others = 0;
  TOOLKIT_TRY(CountElements(BytesOf(otherPrimes), others));
  if (version > kMultiPrimeVersion) return kCryptoBadData;

  const size_t count = 2 + others;
  CryptoItem* items = memory.NewArray<CryptoItem>(3 * count - 1);
  if (!items) return kCryptoNoMemory;
  key.primes = {items, count};
  key.exponents = {items + count, count};
  key.coefficients = {items + 2 * count, count - 1};
  key.primes[0] = p, key.primes[1] = q;
  key.exponents[0] = dP, key.exponents[1] = dQ;
  key.coefficients[0] = qInverse;
  return DecodeOtherPrimes(BytesOf(otherPrimes), key);
}

bool Adopt(AllocationList& memory, RsaPublicKey& key) {
  return memory.Adopt(key.modulus) && memory.Adopt(key.exponent);
}

bool Adopt(AllocationList& memory, RsaPrivateKey& key) {
  for (const std::span<CryptoItem> items : {key.primes, key.exponents, key.coefficients}) {
    for (CryptoItem& item : items) {
      if (!memory.Adopt(item)) return false;
    }
  }
  return Adopt(memory, key.publicKey) && memory.Adopt(key.privateExponent);
}

int SetPrivateKey(CryptoKey& key, const void* parameter) {
  uint16_t requiredVersion = 0;
  CryptoItem algorithm, encoded;
  TOOLKIT_TRY(BERDecodeItem(kPrivateKeyInfo, *static_cast<const CryptoItem*>(parameter),
                            {nullptr, &requiredVersion, &algorithm, &encoded}));
  if (!AreEqual(BytesOf(algorithm), kOidRsaEncryption)) return kCryptoWrongKeyFormat;

  RsaPrivateKey record;
  TOOLKIT_TRY(DecodePrivateKey(encoded, key.memory, record));
  if (!Adopt(key.memory, record)) return kCryptoNoMemory;
  return key.Add(Descriptor::KeyFormatRSAPrivate, key.memory.New(record));
}

int SetPublicKey(CryptoKey& key, const void* parameter) {
  CryptoItem algorithm;
  CryptoBitString bits;
  TOOLKIT_TRY(BERDecodeItem(kSubjectPublicKeyInfo, *static_cast<const CryptoItem*>(parameter),
                            {nullptr, &algorithm, &bits}));
  if (bits.unusedBits != 0) return kCryptoBadData;
  if (!AreEqual(BytesOf(algorithm), kOidRsaEncryption) && !AreEqual(BytesOf(algorithm), kOidX500Rsa)) {
    return kCryptoWrongKeyFormat;
  }

  RsaPublicKey record;
  TOOLKIT_TRY(
      BERDecodeItem(kRsaPublicKey, {bits.data, bits.length}, {nullptr, &record.modulus, &record.exponent}));
  if (!Adopt(key.memory, record)) return kCryptoNoMemory;
  return key.Add(Descriptor::KeyFormatRSAPublic, key.memory.New(record));
}

int DerivePrivateKey(CryptoKey&, const void*&) { return kCryptoNoPrivateKey; }

int DerivePublicKey(CryptoKey& key, const void*& data) {
  if (key.Fetch(Descriptor::KeyFormatRSAPrivate, data) != kCryptoOk) return kCryptoWrongKeyFormat;
  data = &static_cast<const RsaPrivateKey*>(data)->publicKey;
  return kCryptoOk;
}

}  // namespace

const CryptoKeyFormat Descriptor::KeyFormatRSAPrivateBER = {.set = SetPrivateKey};
const CryptoKeyFormat Descriptor::KeyFormatRSAPublicBER = {.set = SetPublicKey};
const CryptoKeyFormat Descriptor::KeyFormatRSAPrivate = {.derive = DerivePrivateKey};
const CryptoKeyFormat Descriptor::KeyFormatRSAPublic = {.derive = DerivePublicKey};

}  // namespace Toolkit
