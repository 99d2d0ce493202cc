/*
 * Turns byte strings into toolkit inputs, creates toolkit objects, and packs what their calls
 * answer into values a test can compare. Creation goes through the NewAlgorithm and NewKey
 * overloads, which hand back owning pointers and record a test failure when the toolkit refuses,
 * while KindStatus and KeyStatus return the refusal instead. Cipher sends its updates and finals
 * through Capture, which owns the output buffer, and Run chains them over a message. A Cipher
 * built without a key needs Init before any of these.
 */
#include "toolkit/harness.h"

#include <algorithm>
#include <random>

namespace {

// The list travels as a bare pointer with no count, so the closing null is what marks its end and
// new entries go before it.
const CryptoMethodEntry* const kEntries[] = {
    &kMethodMD5,
    &kMethodSHA1,
    &kMethodSHA256,
    &kMethodSHA1Random,
    &kMethodAESEncrypt,
    &kMethodAESDecrypt,
    &kMethodDES3Encrypt,
    &kMethodDES3Decrypt,
    &kMethodRC2Encrypt,
    &kMethodRC2Decrypt,
    &kMethodRC4Encrypt,
    &kMethodRC4Decrypt,
    &kMethodRC5Encrypt,
    &kMethodRC5Decrypt,
    &kMethodRSABlindedEncrypt,
    &kMethodRSABlindedDecrypt,
    &kMethodRSAPrivateEncrypt,
    &kMethodRSAPrivateDecrypt,
    &kMethodRSAPublicEncrypt,
    &kMethodRSAPublicDecrypt,
    nullptr,
};

}  // namespace

const CryptoMethodList kAllMethods = kEntries;

// Spaces go before the digits are paired, so "01 02" and "0102" give the same two bytes. An odd
// last digit is parsed alone: "123" gives 0x12 and 0x03.
Data Hex(std::string_view digits) {
  std::string packed(digits);
  std::erase(packed, ' ');
  Data data;
  for (size_t i = 0; i < packed.size(); i += 2) data.push_back(std::stoi(packed.substr(i, 2), nullptr, 16));
  return data;
}

Data Text(std::string_view text) { return {text.begin(), text.end()}; }

// The generator outlives the call, so each call continues the sequence where the last one stopped,
// and its bytes depend on how many were drawn before.
Data Noise(size_t size) {
  static std::mt19937 generator;
  Data data(size);
  for (uint8_t& byte : data) byte = static_cast<uint8_t>(generator());
  return data;
}

Data operator+(Data a, const Data& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Data Slice(const Data& data, size_t offset, size_t size) {
  // Only the end is clamped: offset 8 and size 5 on 10 bytes give the last 2. The offset itself
  // must not exceed the size of the data.
  return {data.begin() + offset, data.begin() + std::min(offset + size, data.size())};
}

CryptoItem ItemFor(const Data& data) {
  // An empty vector's data() may be null, hence the static byte. Otherwise the item points into
  // `data`, which must outlive it.
  static constexpr uint8_t kNothing = 0;
  return {data.empty() ? &kNothing : data.data(), SizeOf(data)};
}

Data Der(uint8_t identifier, const Data& content) {
  const auto high = static_cast<uint8_t>(content.size() >> 8);
  const auto low = static_cast<uint8_t>(content.size());
  // The shortest length form is chosen: 100 bytes give 64, 200 give 81 C8 and 300 give 82 01 2C.
  // Two octets are the most it writes, so content must stay below 65536 bytes.
  const Data length = high != 0 ? Data{0x82, high, low} : low >= 0x80 ? Data{0x81, low} : Data{low};
  return Data{identifier} + length + content;
}

Data DerInteger(const Data& magnitude) {
  // A leading zero keeps a set top bit from reading as a minus sign, so 80 is encoded as 02 02 00
  // 80. An empty magnitude becomes the integer zero.
  return Der(0x02, magnitude.empty() || magnitude[0] >= 0x80 ? Data{0} + magnitude : magnitude);
}

CryptoAlgorithmPtr NewAlgorithm() {
  CryptoAlgorithm* obj;
  EXPECT_EQ(CryptoCreateAlgorithm(&obj), 0);
  return CryptoAlgorithmPtr(obj);
}

CryptoAlgorithmPtr NewAlgorithm(CryptoKindGetter kind, const void* parameter) {
  CryptoAlgorithmPtr obj = NewAlgorithm();
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj.get(), kind, parameter), 0);
  return obj;
}

CryptoKeyPtr NewKey() {
  CryptoKey* key;
  EXPECT_EQ(CryptoCreateKey(&key), 0);
  return CryptoKeyPtr(key);
}

CryptoKeyPtr NewKey(const Data& material, CryptoKeyFormatGetter format) {
  CryptoKeyPtr key = NewKey();
  const CryptoItem item = ItemFor(material);
  EXPECT_EQ(CryptoSetKeyInfo(key.get(), format, &item), 0);
  return key;
}

CryptoAlgorithmPtr NewRandom(const Data& seed, const CryptoSeedRecord* record) {
  CryptoAlgorithmPtr random = NewAlgorithm(AlgSHA1Random, record);
  EXPECT_EQ(CryptoRandomInit(random.get(), kAllMethods, nullptr), 0);
  // An empty seed leaves the object initialised but without any update.
  if (!seed.empty()) {
    EXPECT_EQ(CryptoRandomUpdate(random.get(), seed.data(), SizeOf(seed), nullptr), 0);
  }
  return random;
}

Data Draw(const CryptoAlgorithmPtr& random, uint32_t length) {
  Data data(length);
  EXPECT_EQ(CryptoGenerateRandomBytes(random.get(), data.data(), length, nullptr), 0);
  return data;
}

int KindStatus(CryptoKindGetter kind, const void* parameter) {
  // The temporary lives until the whole expression is done, so its raw pointer holds for the call.
  return CryptoSetAlgorithmInfo(NewAlgorithm().get(), kind, parameter);
}

int KeyStatus(const Data& material, CryptoKeyFormatGetter format) {
  const CryptoItem item = ItemFor(material);
  return CryptoSetKeyInfo(NewKey().get(), format, &item);
}

std::ostream& operator<<(std::ostream& stream, const Result& result) {
  return stream << "status " << result.status << ", length " << result.length << ", "
                << testing::PrintToString(result.bytes);
}

Result Capture(uint32_t capacity, const std::function<int(uint8_t*, uint32_t*, uint32_t)>& call) {
  // The length starts at a marker, which tells a call that never wrote it from one that wrote 0.
  Result result = {0, Result::kUntouched, Data(capacity)};
  result.status = call(result.bytes.data(), &result.length, capacity);
  // With capacity 4 and a reported length of 16 the bytes are dropped, while status and length are
  // kept. This also stops resize from growing the buffer to a length that was never filled.
  result.bytes.resize(result.status == kCryptoOutputTooSmall || result.length > capacity ? 0 : result.length);
  return result;
}

Cipher::Cipher(Way way, CryptoKindGetter kind, const void* parameter, const CryptoKeyPtr& key)
    : Cipher(way, kind, parameter) {
  EXPECT_EQ(Init(key), 0);
}

int Cipher::Init(const CryptoKeyPtr& key, CryptoMethodList methods) {
  return (m_way == kEncrypt ? CryptoEncryptInit : CryptoDecryptInit)(Object(), key.get(), methods, progress);
}

Result Cipher::Update(const Data& in, uint32_t capacity) {
  return Capture(capacity, [&](uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
    return (m_way == kEncrypt ? CryptoEncryptUpdate : CryptoDecryptUpdate)(
        Object(), out, outLen, maxOut, in.data(), SizeOf(in), random.get(), progress);
  });
}

Result Cipher::Final(uint32_t capacity) {
  return Capture(capacity, [&](uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
    return (m_way == kEncrypt ? CryptoEncryptFinal : CryptoDecryptFinal)(Object(), out, outLen, maxOut,
                                                                         random.get(), progress);
  });
}

Result Cipher::Run(const Data& in, size_t pieceSize) {
  Data all;
  // Ten bytes in pieces of 4 go in as 4, 4 and 2. An empty message goes straight to Final.
  // `pieceSize` must not be 0, or the offset would never advance.
  for (size_t offset = 0; offset < in.size(); offset += pieceSize) {
    const Result piece = Update(Slice(in, offset, pieceSize));
    if (piece.status != kCryptoOk) return piece;
    all = all + piece.bytes;
  }
  const Result last = Final();
  return last.status == kCryptoOk ? Gives(all + last.bytes) : last;
}
