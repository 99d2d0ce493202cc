/*
 * Checks the template-driven BER decoder, its content converters and the import of RSA keys built
 * on them. The decoder walks a template alongside the input and passes each matched element to a
 * converter, which fills the slot the template entry names. The decoder and the converters answer
 * with codes from 2048 up, while key import folds these into a few statuses of its own, such as
 * 524 for a wrong structure and 525 for input that ends too soon. The last tests damage whole keys
 * to see that import always ends in one of the known statuses.
 */
#include "ber/decoder.h"
#include "frame/objects.h"
#include "keys/rsa_keys.h"
#include "toolkit/rsa_keys.h"

using namespace Toolkit;

namespace {

using KeyFormats = WatchedHeap;

// SEQUENCE { INTEGER, [0] EXPLICIT SET { OCTET STRING } OPTIONAL, [1] IMPLICIT anything OPTIONAL, ANY
// OPTIONAL }
constexpr CryptoBERTemplateEntry kSample[] = {
    {kBERSequence},
    {kBERInteger, BERUint16, 1},
    {BERTagged(0) | kBEROptional},
    {kBERSet},
    {kBEROctetString, BERRawItem, 2},
    {kBEREnd},
    {BERTagged(1) | kBERImplicit | kBEROptional},
    {kBEREnd},
    {kBERAny | kBEROptional, nullptr, 3},
    {kBEREnd},
};

TEST(Ber, DecodesEveryFormOfElement) {
  // The cases go from short and long lengths to indefinite ones, which end with two zero octets.
  // In the last, the content 0000 of an octet string must not pass for such an end. The ANY slot
  // receives the whole element, including its identifier, length and end octets.
  const struct {
    const char *input, *octets, *any;
  } cases[] = {
      {"30 04 02020102", "", ""},
      {"30 84 00000005 0281020102", "", ""},
      {"30 0B 02020102 A0 05 31 03 0401AA", "AA", ""},
      {"30 80 02020102 A0 80 31 80 0401AA 0000 0000 0000", "AA", ""},
      {"30 0A 02020102 A1 02 FFFF 0500", "", "0500"},
      {"30 80 02020102 A1 80 30 80 04020000 0000 0000 BF8101 80 0500 0000 0000", "", "BF8101 80 0500 0000"},
  };
  for (const auto& [input, expectedOctets, expectedAny] : cases) {
    // Two more octets follow the element; the decoder has to stop before them and leave them out
    // of the consumed count.
    const Data data = Hex(input) + Hex("FF FF");
    uint16_t number = 0;
    CryptoItem octets, any;
    uint32_t consumed = 0;
    // The template's slot numbers index this list. Entries that name no slot use number 0, which
    // is null.
    ASSERT_EQ(CryptoBERDecode(kSample, data, &consumed, {nullptr, &number, &octets, &any}), 0) << input;
    EXPECT_EQ(consumed, data.size() - 2);
    EXPECT_EQ(number, 0x102);
    EXPECT_EQ(DataOf(octets), Hex(expectedOctets));
    EXPECT_EQ(DataOf(any), Hex(expectedAny));
  }

  BERElement element;
  // The tag number goes on after 9F in the octets 81 and 01, as the top bit of 81 announces
  // another; hence two further octets.
  const Data highTag = Hex("9F8101 01 AA");
  ASSERT_EQ(BERReadElement(highTag, element), 0);
  EXPECT_EQ(element.furtherIdentifierOctets, 2u);
}

TEST(Ber, NamesEachFault) {
  // 2048 means that the input, or the enclosing element, ends too early: in "30 03 020201 01" the
  // integer may not borrow the octet after its sequence. 2049 is a bad length, such as five length
  // octets or an indefinite length on an integer. 2053 is a missing element, 2054 one too many and
  // 2055 a wrong tag.
  const std::pair<const char*, int> cases[] = {
      {"", 2048},
      {"30", 2048},
      {"3F 81", 2048},
      {"30 82 00", 2048},
      {"30 04 020101", 2048},
      {"30 84 FFFFFFFF 020101", 2048},
      {"30 80 020101 00", 2048},
      {"30 03 020201 01", 2048},
      {"30 85 0000000003 020101", 2049},
      {"30 05 0280 01 0000", 2049},
      {"30 00", 2053},
      {"30 80 0000", 2053},
      {"30 07 020101 A0 02 3100", 2053},
      {"30 07 020101 0500 0500", 2054},
      {"30 80 020101 0500 0500 0000", 2054},
      {"30 0B 020101 A0 06 31020400 0500", 2054},
      {"31 03 020101", 2055},
      {"30 02 0500", 2055},
  };
  for (const auto& [input, code] : cases) {
    // Both the consumed count and every slot may be null when only the verdict matters.
    EXPECT_EQ(CryptoBERDecode(kSample, Hex(input), nullptr, {nullptr, nullptr, nullptr, nullptr}), code)
        << input;
  }
}

TEST(Ber, ConvertersCheckTheirContent) {
  const auto convert = [](BERConverter converter, const Data& content, void* slot) {
    return converter({.content = content}, slot);
  };
  CryptoItem item;
  // Leading zeros are dropped, so 000080 becomes 80 and a lone zero becomes an empty item. Empty
  // content is refused, and so is a set top bit, which would make the integer negative.
  const Data padded = Hex("000080");
  EXPECT_EQ(convert(BERUnsignedInteger, padded, &item), 0);
  EXPECT_EQ(DataOf(item), Data{0x80});
  EXPECT_EQ(convert(BERUnsignedInteger, {0}, &item), 0);
  EXPECT_EQ(item.length, 0u);
  for (const Data& bad : {Data{}, Data{0x80}}) EXPECT_EQ(convert(BERUnsignedInteger, bad, &item), 2049);

  uint16_t number = 0;
  // This converter reads its slot as the value to expect, here 0, so the content 1 is refused.
  EXPECT_EQ(convert(BERUint16Expected, {1}, &number), 2049);
  // 010000 needs 17 bits. In 00FFFE the leading zero only keeps the number positive, so it fits.
  EXPECT_EQ(convert(BERUint16, Hex("010000"), &number), 2049);
  EXPECT_EQ(convert(BERUint16, Hex("00FFFE"), &number), 0);
  EXPECT_EQ(number, 0xFFFE);

  CryptoBitString bits;
  // The first octet counts the unused bits in the last one, from 0 to 7. It must be present, and
  // it cannot be above 0 when no data follows.
  for (const Data& bad : {Data{}, Data{8, 0}, Data{1}}) EXPECT_EQ(convert(BERBitString, bad, &bits), 2049);
  EXPECT_EQ(convert(BERBitString, {7, 1, 2, 3}, &bits), 0);
  EXPECT_EQ(std::pair(bits.length, bits.unusedBits), std::pair(3u, 7u));
  EXPECT_EQ(convert(BERBitString, {0}, &bits), 0);
  EXPECT_EQ(bits.data, nullptr);
}

TEST(Ber, NestingOfAnyDepthNeedsNoStack) {
  constexpr size_t kDepth = 1'000'000;
  // Each level takes four octets: 30 80 to open it and two zeros, already there from the
  // construction, to close it. Recursion a million levels deep would overflow the stack.
  Data input(4 * kDepth);
  for (size_t i = 0; i < kDepth; ++i) input[2 * i] = 0x30, input[2 * i + 1] = 0x80;
  BERElement element;
  EXPECT_EQ(BERReadElement(input, element), 0);
  EXPECT_EQ(element.whole.size(), input.size());
  // This is sound BER but no key, hence 524; without its last octet the outermost element is
  // unfinished, hence 525.
  EXPECT_EQ(KeyStatus(input, KeyFormatRSAPublicBER), 524);
  input.pop_back();
  EXPECT_EQ(KeyStatus(input, KeyFormatRSAPublicBER), 525);
}

TEST_F(KeyFormats, APrivateKeyKeepsItsPrimesAndYieldsItsPublicKeyOnce) {
  const RsaKey source(512, 4);
  const CryptoKeyPtr key = source.Private();
  const void* data;
  ASSERT_EQ(key->Fetch(Descriptor::KeyFormatRSAPrivate, data), 0);
  const auto& record = *static_cast<const RsaPrivateKey*>(data);
  ASSERT_EQ(record.primes.size(), 4u);
  // One coefficient fewer than there are primes.
  EXPECT_EQ(record.coefficients.size(), 3u);
  EXPECT_EQ(DataOf(record.primes[3]), source.primes[3].Octets());
  EXPECT_EQ(DataOf(record.privateExponent), source.d.Octets());

  ASSERT_EQ(key->Fetch(Descriptor::KeyFormatRSAPublic, data), 0);
  // The first fetch derives the public key and the private key object keeps it, so a second fetch
  // must not allocate.
  const int allocations = Allocations();
  ASSERT_EQ(key->Fetch(Descriptor::KeyFormatRSAPublic, data), 0);
  EXPECT_EQ(Allocations(), allocations);
  EXPECT_EQ(DataOf(static_cast<const RsaPublicKey*>(data)->modulus), source.n.Octets());

  EXPECT_EQ(key->Fetch(Descriptor::KeyFormatRaw, data), 542);
  // A private key can give its public half but not the reverse, and raw octets cannot be read as
  // an RSA key.
  EXPECT_EQ(source.Public()->Fetch(Descriptor::KeyFormatRSAPrivate, data), 527);
  EXPECT_EQ(NewKey({1})->Fetch(Descriptor::KeyFormatRSAPublic, data), 542);
}

TEST_F(KeyFormats, IdentifiersAndVersionsAreChecked) {
  RsaKey key(256);
  // This other identifier is accepted for public keys but refused for private ones below.
  const Data x500 = DerSequence(Hex("06 04 55080101"));
  // The RSA identifier with one octet added: matching only the beginning would wrongly accept it.
  const Data longer = DerSequence(Hex("06 0A 2A864886F70D010101 01"));
  EXPECT_EQ(KeyStatus(PublicKeyInfo(key.n, key.e, x500), KeyFormatRSAPublicBER), 0);
  EXPECT_EQ(KeyStatus(PublicKeyInfo(key.n, key.e, longer), KeyFormatRSAPublicBER), 542);
  // A fault in the structure is reported ahead of the unknown identifier.
  EXPECT_EQ(KeyStatus(PublicKeyInfo(key.n, key.e, longer, 1), KeyFormatRSAPublicBER), 524);

  // Attributes after the key are skipped, so their content need not be valid BER.
  const Data withAttributes =
      DerSequence(DerInteger({}) + RsaAlgorithm() + Der(0x04, key.RsaPrivateKey()) + Hex("A0 02 FFFF"));
  EXPECT_EQ(KeyStatus(withAttributes, KeyFormatRSAPrivateBER), 0);
  EXPECT_EQ(KeyStatus(PrivateKeyInfo(key.RsaPrivateKey(), x500), KeyFormatRSAPrivateBER), 542);
  EXPECT_EQ(KeyStatus(PrivateKeyInfo(key.RsaPrivateKey(), RsaAlgorithm(), 1), KeyFormatRSAPrivateBER), 524);
  key.version = 2;
  EXPECT_EQ(KeyStatus(PrivateKeyInfo(key.RsaPrivateKey()), KeyFormatRSAPrivateBER), 524);
}

// A key that is still accepted after the damage must also be safe to use.
TEST_F(KeyFormats, DamagedKeysGiveAStatus) {
  const RsaKey source(128, 3);
  const struct {
    Data encoded;
    CryptoKeyFormatGetter format;
    CryptoKindGetter kind;
  } forms[] = {{PrivateKeyInfo(source.RsaPrivateKey()), KeyFormatRSAPrivateBER, AlgRSAPKCS1Private},
               {PublicKeyInfo(source.n, source.e), KeyFormatRSAPublicBER, AlgRSAPublicRaw}};
  for (const auto& [encoded, format, kind] : forms) {
    for (size_t position = 0; position < encoded.size(); ++position) {
      // Every proper prefix must be recognized as cut short.
      ASSERT_EQ(KeyStatus(Slice(encoded, 0, position), format), 525);
      // Values that matter to a BER reader, among them the long tag form (1F), an indefinite
      // length (80) and a length in four octets (84).
      for (const uint8_t byte : {0x00, 0x01, 0x1F, 0x30, 0x7E, 0x80, 0x84, 0xFF}) {
        Data damaged = encoded;
        damaged[position] = byte;
        const CryptoKeyPtr key = NewKey();
        const CryptoItem item = ItemFor(damaged);
        const int status = CryptoSetKeyInfo(key.get(), format, &item);
        ASSERT_TRUE(status == 0 || status == 524 || status == 525 || status == 542) << status;
        // A failed import must leave the key object empty, not half filled.
        ASSERT_EQ(key->IsEmpty(), status != 0);
        Cipher cipher(Cipher::kDecrypt, kind);
        // The outcome of the run does not matter, only that it comes back.
        if (cipher.Init(key) == 0) cipher.Run(Data(source.Size(), 1));
      }
    }
  }
}

}  // namespace
