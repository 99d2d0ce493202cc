// RSA with EME-OAEP (RFC 8017, 7.1), SHA-1 and MGF1.
//
// A block is a zero, a seed, and the data: the label's digest, zeros, a one, and the message. The data is
// masked from the seed, and then the seed from the masked data.

#include <algorithm>

#include "ber/decoder.h"
#include "ber/identifiers.h"
#include "digests/digests.h"
#include "rsa/block_object.h"

namespace Toolkit {
namespace {

// Two digests, the leading zero and the separator come to 42 bytes, so a 128-byte block holds a
// message of at most 86.
constexpr size_t kOverhead = 2 * Sha1::kSize + 2;
constexpr uint8_t kSeparator = 1;

MutableBytes SeedOf(MutableBytes block) { return block.subspan(1, Sha1::kSize); }
MutableBytes DataOf(MutableBytes block) { return block.subspan(1 + Sha1::kSize); }

// target ^= MGF1(seed)
void Mask(MutableBytes target, Bytes seed) {
  Sha1::Value mask;
  for (size_t i = 0; i < target.size(); ++i) {
    // Each digest covers 20 bytes, and the counter is the number of the digest: 107 bytes use
    // counters 0 to 5, the last for just 7 bytes. As the mask is XORed in, a second call with the
    // same seed takes it off again.
    if (i % mask.size() == 0) {
      uint8_t counter[sizeof(uint32_t)];
      Store<kBigEndian>(counter, static_cast<uint32_t>(i / mask.size()));
      Sha1().Update(seed).Update(counter).Final(mask.data());
    }
    target[i] ^= mask[i % mask.size()];
  }
}

int Encode(MutableBytes block, Bytes message, Bytes label, const CipherCall& call) {
  if (block.size() < message.size() + kOverhead) return kCryptoBadLength;
  const MutableBytes seed = SeedOf(block), data = DataOf(block);
  // This supplies the leading zero and the zeros before the separator, so it must come before the
  // seed and the digest are written.
  std::ranges::fill(block, 0);
  TOOLKIT_TRY(CryptoGenerateRandomBytes(call.random, seed.data(), Sha1::kSize, call.progress));
  Sha1().Update(label).Final(data.data());
  // In a 128-byte block the data has 107 bytes, so a 10-byte message lies at 97 to 106 and its
  // separator at 96. The longest message, 86 bytes, puts the separator at 20, right after the
  // digest.
  data[data.size() - message.size() - 1] = kSeparator;
  CopyTo(data.last(message.size()).data(), message);
  Mask(data, seed);
  Mask(seed, data);
  return kCryptoOk;
}

// Every check runs over every byte before there is an answer: whoever could tell which one failed could
// decrypt.
int Decode(MutableBytes block, Bytes& message, Bytes label) {
  if (block.size() < kOverhead) return kCryptoBadData;
  const MutableBytes seed = SeedOf(block), data = DataOf(block);
  // This reverses the order in Encode: the data's mask needs the plain seed, and the seed comes
  // back only from the data while that is still masked.
  Mask(seed, data);
  Mask(data, seed);

  Sha1::Value labelDigest;
  Sha1().Update(label).Final(labelDigest.data());
  unsigned faults = block[0];
  for (size_t i = 0; i < labelDigest.size(); ++i) faults |= data[i] ^ labelDigest[i];

  size_t messageSize = 0;
  unsigned isInMessage = 0;
  // No branch depends on the bytes. For 00 00 01 41 42, the 01 sets isInMessage after the count
  // was taken, so the size ends at 2. A first nonzero byte above 1 sets a fault, as ~0 & 1 is 1.
  for (const uint8_t byte : data.subspan(labelDigest.size())) {
    messageSize += isInMessage;
    faults |= ~isInMessage & (byte > kSeparator);
    isInMessage |= byte != 0;
  }
  // The message is set for a bad block too, so a caller has to test the status before using it.
  // The last term below catches data with no separator at all, while an empty message passes.
  message = data.last(messageSize);
  return (faults | (isInMessage ^ 1)) == 0 ? kCryptoOk : kCryptoBadData;
}

// Each object serves one direction, and the hook for the other answers kCryptoOutOfRange. The
// label is a view, so the item kept at parameter setup must outlive the object.
template <Direction kOffered>
class OaepObject final : public RsaBlockObject {
 public:
  OaepObject(const CryptoKind* methodId, const void* label)
      : RsaBlockObject(methodId, nullptr), m_label(BytesOf(*static_cast<const CryptoItem*>(label))) {}

 private:
  int Pad(MutableBytes block, Bytes message, const CipherCall& call) const override {
    return kOffered == Direction::kEncrypt ? Encode(block, message, m_label, call) : kCryptoOutOfRange;
  }

  int Unpad(MutableBytes block, Bytes& message) const override {
    return kOffered == Direction::kDecrypt ? Decode(block, message, m_label) : kCryptoOutOfRange;
  }

  const Bytes m_label;
};

// Each parameter has just one acceptable value, so only the label needs to be kept.
int KeepLabel(CryptoItem label, AllocationList& memory, const void*& copy) {
  if (!label.data) label.length = 0;
  copy = memory.Adopt(label) ? memory.New(label) : nullptr;
  return copy ? kCryptoOk : kCryptoNoMemory;
}

// Nothing says how long the name is, so no byte after the first difference may be read.
bool IsNameOf(const char* name, const char* text, Bytes identifier) {
  // A null name stands for the default. Otherwise the name may be the text or the raw octets of
  // the identifier.
  if (!name || CryptoStringCompare(name, text) == 0) return true;
  return std::ranges::all_of(identifier,
                             [&](uint8_t octet) { return static_cast<uint8_t>(*name++) == octet; });
}

int SetParameters(const void* parameter, AllocationList& memory, const void*& copy) {
  // Without a parameter every name is null and the label is empty, which selects the defaults.
  const auto given =
      parameter ? *static_cast<const CryptoOAEPParameters*>(parameter) : CryptoOAEPParameters{};
  const bool isSupported = IsNameOf(given.hash, "sha1", kOidSha1) &&
                           IsNameOf(given.maskGenerator, "mgf1", kOidMgf1) &&
                           IsNameOf(given.maskHash, "sha1", kOidSha1) &&
                           IsNameOf(given.labelSource, "specifiedParameters", kOidSpecifiedLabel);
  return isSupported ? KeepLabel({given.label, given.labelLength}, memory, copy) : kCryptoBadParameter;
}

// clang-format off
constexpr CryptoBERTemplateEntry kAlgorithmIdentifier[] = {
    {kBERSequence},
      {kBERObjectIdentifier, BERRawItem, 1},  // algorithm
      {kBERAny, nullptr, 2},                  // parameters
    {kBEREnd},
};

// The numbers are places in the list that SetParametersFromBER hands to the decoder, where place 0
// is null.
constexpr CryptoBERTemplateEntry kOaepParameters[] = {
    {kBERSequence},
      {BERTagged(0)}, {kBERSequence},
        {kBERObjectIdentifier | kBEROptional, BERRawItem, 1},    // hash
        {kBERNull | kBEROptional},
      {kBEREnd},
      {BERTagged(1)}, {kBERSequence},
        {kBERObjectIdentifier | kBEROptional, BERRawItem, 2},    // mask generator
        {kBERSequence},
          {kBERObjectIdentifier | kBEROptional, BERRawItem, 3},  // its hash
          {kBERNull | kBEROptional},
        {kBEREnd},
      {kBEREnd},
      {BERTagged(2)}, {kBERSequence},
        {kBERObjectIdentifier, BERRawItem, 4},                   // label source
        {kBEROctetString | kBEROptional, BERRawItem, 5},         // label
      {kBEREnd},
    {kBEREnd},
};
// clang-format on

bool IsAbsentOr(const CryptoItem& decoded, Bytes identifier) {
  return !decoded.data || AreEqual(BytesOf(decoded), identifier);
}

int SetParametersFromBER(const void* parameter, AllocationList& memory, const void*& copy) {
  if (!parameter) return kCryptoBadParameter;
  CryptoItem algorithm, parameters;
  TOOLKIT_TRY(BERDecodeItem(kAlgorithmIdentifier, *static_cast<const CryptoItem*>(parameter),
                            {nullptr, &algorithm, &parameters}));
  // Another algorithm gets a status of its own, apart from the kCryptoBadParameter for OAEP with
  // values that are not supported.
  if (!AreEqual(BytesOf(algorithm), kOidRsaOaep)) return kCryptoParameterRefused;

  CryptoItem hash, maskGenerator, maskHash, labelSource, label;
  TOOLKIT_TRY(BERDecodeItem(kOaepParameters, parameters,
                            {nullptr, &hash, &maskGenerator, &maskHash, &labelSource, &label}));
  const bool isSupported = IsAbsentOr(hash, kOidSha1) && IsAbsentOr(maskGenerator, kOidMgf1) &&
                           IsAbsentOr(maskHash, kOidSha1) && IsAbsentOr(labelSource, kOidSpecifiedLabel);
  return isSupported ? KeepLabel(label, memory, copy) : kCryptoBadParameter;
}

}  // namespace

const CryptoKind Descriptor::AlgRSAOAEPPublic = {
    SetParameters, MakeMethodObject<OaepObject<Direction::kEncrypt>>, &AlgRSAPublicRaw};
const CryptoKind Descriptor::AlgRSAOAEPPrivate = {
    SetParameters, MakeMethodObject<OaepObject<Direction::kDecrypt>>, &AlgRSAPrivateRaw};
// Decrypts with the same object as AlgRSAOAEPPrivate, but takes its parameters as an encoded
// algorithm identifier instead of a struct.
const CryptoKind Descriptor::AlgRSAOAEPPrivateBER = {
    SetParametersFromBER, MakeMethodObject<OaepObject<Direction::kDecrypt>>, &AlgRSAPrivateRaw};

}  // namespace Toolkit
