// Short ways to drive the toolkit's public interface.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/heap_watch.h"
#include "vxtoolkit/crypto.h"

using Data = std::vector<uint8_t>;

Data Hex(std::string_view digits);  // Spaces are skipped.
Data Text(std::string_view text);
Data Noise(size_t size);  // From one fixed sequence, so every run of a test sees the same.
Data operator+(Data a, const Data& b);
Data Slice(const Data& data, size_t offset, size_t size);

inline uint32_t SizeOf(const Data& data) { return static_cast<uint32_t>(data.size()); }

// Never with a null pointer, even for no bytes.
CryptoItem ItemFor(const Data& data);
inline Data DataOf(const CryptoItem& item) { return {item.data, item.data + item.length}; }

// The DER element with this identifier and content, and the INTEGER with this magnitude.
Data Der(uint8_t identifier, const Data& content);
Data DerInteger(const Data& magnitude);
inline Data DerSequence(const Data& content) { return Der(0x30, content); }

// Getters for the kinds and formats that have none.
template <const CryptoKind& kDescriptor>
int KindOf(const CryptoKind** kind) {
  *kind = &kDescriptor;
  return 0;
}

template <const CryptoKeyFormat& kDescriptor>
int FormatOf(const CryptoKeyFormat** format) {
  *format = &kDescriptor;
  return 1;
}

// Every method, with the blinded private operation before the plain one.
extern const CryptoMethodList kAllMethods;

// These expect success.
CryptoAlgorithmPtr NewAlgorithm();
CryptoAlgorithmPtr NewAlgorithm(CryptoKindGetter kind, const void* parameter = nullptr);
CryptoKeyPtr NewKey();
CryptoKeyPtr NewKey(const Data& material, CryptoKeyFormatGetter format = KeyFormatRaw);
CryptoAlgorithmPtr NewRandom(const Data& seed = {1, 2, 3}, const CryptoSeedRecord* record = nullptr);
Data Draw(const CryptoAlgorithmPtr& random, uint32_t length);

// The status with which a new object takes this kind, or a new key this material.
int KindStatus(CryptoKindGetter kind, const void* parameter);
int KeyStatus(const Data& material, CryptoKeyFormatGetter format);

// What an update or a final answered.
struct Result {
  static constexpr uint32_t kUntouched = 0xDEAD;

  int status;
  uint32_t length;
  Data bytes;  // As many as `length` says, unless the status is kCryptoOutputTooSmall.

  friend bool operator==(const Result&, const Result&) = default;
  friend std::ostream& operator<<(std::ostream& stream, const Result& result);
};

inline Result Gives(const Data& bytes) { return {kCryptoOk, SizeOf(bytes), bytes}; }
inline Result Fails(int status, uint32_t length = 0) { return {status, length, {}}; }

// Calls `call(out, outLen, maxOut)` with a buffer of exactly that capacity.
Result Capture(uint32_t capacity, const std::function<int(uint8_t*, uint32_t*, uint32_t)>& call);

// One object of the cipher family, used in one direction.
class Cipher {
 public:
  enum Way { kEncrypt, kDecrypt };
  static constexpr uint32_t kPlenty = 4096;

  Cipher(Way way, CryptoKindGetter kind, const void* parameter = nullptr)
      : m_way(way), m_obj(NewAlgorithm(kind, parameter)) {}

  // Initialised already.
  Cipher(Way way, CryptoKindGetter kind, const void* parameter, const CryptoKeyPtr& key);

  int Init(const CryptoKeyPtr& key, CryptoMethodList methods = kAllMethods);
  Result Update(const Data& in, uint32_t capacity = kPlenty);
  Result Final(uint32_t capacity = kPlenty);

  // A whole message, in pieces of `pieceSize`. The first failure is the result.
  Result Run(const Data& in, size_t pieceSize = kPlenty);

  CryptoAlgorithm* Object() const { return m_obj.get(); }

  CryptoAlgorithmPtr random;
  const CryptoProgress* progress = nullptr;

 private:
  Way m_way;
  CryptoAlgorithmPtr m_obj;
};
