/*
 * Checks the symmetric ciphers against published examples and against OpenSSL. Most cases go
 * through ExpectPair, which encrypts and decrypts the same data in pieces of several sizes with
 * objects that are reused from run to run. The later tests cover refused parameters and keys,
 * output buffers that are too small, leftover partial blocks and bad padding. A cipher made with a
 * kind and a parameter gets its key at construction or through Init, then takes updates and one
 * final, after which block ciphers start over.
 */
#include <openssl/rc2.h>
#include <openssl/rc4.h>

#include "ciphers/aes.h"
#include "ciphers/rc2.h"
#include "frame/descriptors.h"
#include "toolkit/oracle.h"

using namespace Toolkit;

namespace {

using Ciphers = WatchedHeap;

// This kind adds no padding, so its input must come to whole blocks.
constexpr CryptoKindGetter kPlainAes = KindOf<Descriptor::AlgCBCAES>;
constexpr CryptoKindGetter kTripleDes = KindOf<Descriptor::AlgDES3CBC>;
constexpr CryptoKindGetter kRc2 = KindOf<Descriptor::AlgRC2CBC>;

const Data kZeros(16);

Data OracleEncrypt(const EVP_CIPHER* cipher, const Data& key, const Data& iv, const Data& plain, bool pads) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit(context, cipher, key.data(), iv.data());
  EVP_CIPHER_CTX_set_padding(context, pads);
  // Padding can add up to one block, hence the 16 extra bytes.
  Data out(plain.size() + 16);
  int body = 0, tail = 0;
  EVP_EncryptUpdate(context, out.data(), &body, plain.data(), SizeOf(plain));
  EVP_EncryptFinal(context, out.data() + body, &tail);
  EVP_CIPHER_CTX_free(context);
  return Slice(out, 0, body + tail);
}

// Both ways, in pieces of several sizes. One object serves them all, so the IV must restart at every final.
void ExpectPair(CryptoKindGetter kind, const void* parameter, const Data& key, const Data& plain,
                const Data& secret) {
  Cipher encrypter(Cipher::kEncrypt, kind, parameter, NewKey(key));
  Cipher decrypter(Cipher::kDecrypt, kind, parameter, NewKey(key));
  // Less than a block, exactly one, a bit over two, and a size that takes nearly every input in
  // one go.
  for (const size_t pieceSize : {1, 7, 16, 33, 4000}) {
    ASSERT_EQ(encrypter.Run(plain, pieceSize), Gives(secret)) << "in pieces of " << pieceSize;
    ASSERT_EQ(decrypter.Run(secret, pieceSize), Gives(plain)) << "in pieces of " << pieceSize;
  }
}

TEST_F(Ciphers, AesGivesTheExamplesOfTheStandard) {
  const Data key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const Data plain = Hex("00112233445566778899aabbccddeeff");
  // With a zero IV the first CBC block equals the bare block cipher, so the single-block examples
  // apply. The length of the key alone selects the variant.
  ExpectPair(kPlainAes, kZeros.data(), Slice(key, 0, 16), plain, Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
  ExpectPair(kPlainAes, kZeros.data(), Slice(key, 0, 24), plain, Hex("dda97ca4864cdfe06eaf70a0ec0d7191"));
  ExpectPair(kPlainAes, kZeros.data(), key, plain, Hex("8ea2b7ca516745bfeafc49904b496089"));
}

TEST_F(Ciphers, PaddedAesAgreesWithTheOracle) {
  for (const EVP_CIPHER* oracle : {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc()}) {
    // Sizes around the block boundary: 15 bytes pad to 16, while 0, 16 and 48 each gain a whole
    // block of padding.
    for (const size_t size : {0, 1, 15, 16, 17, 48, 1000}) {
      const Data key = Noise(EVP_CIPHER_get_key_length(oracle)), iv = Noise(16), plain = Noise(size);
      ExpectPair(AlgCBCAESPad, iv.data(), key, plain, OracleEncrypt(oracle, key, iv, plain, true));
    }
  }
}

TEST_F(Ciphers, AnAesTableCanTakeItsKeyAsBareBytes) {
  // The key has 24 bytes in both rounds. With kAESKey16 only the first 16 count, just as the
  // 128-bit oracle reads no more than that from the same pointer.
  const Data key = Noise(24), plain = Noise(16);
  const CryptoKeyPtr bare = NewKey();
  ASSERT_EQ(CryptoSetKeyInfo(bare.get(), FormatOf<Descriptor::KeyFormatRaw24>, key.data()), 0);
  for (const auto& [code, oracle] :
       {std::pair(kAESKey16, EVP_aes_128_cbc()), {kAESKey24, EVP_aes_192_cbc()}}) {
    // Works on a copy, so the table the library uses stays as it is. The entry points to the copy,
    // and the list ends with a null.
    MethodTable table = *kMethodAESEncrypt.table;
    table.constant = code;
    const CryptoMethodEntry entry = {&Descriptor::AlgCBCAES, Direction::kEncrypt, &Descriptor::KeyFormatRaw24,
                                     &table};
    const CryptoMethodEntry* const methods[] = {&entry, nullptr};
    Cipher cipher(Cipher::kEncrypt, kPlainAes, kZeros.data());
    ASSERT_EQ(cipher.Init(bare, methods), 0);
    EXPECT_EQ(cipher.Run(plain), Gives(OracleEncrypt(oracle, key, kZeros, plain, false)));
  }
}

TEST_F(Ciphers, TripleDesAgreesWithSingleDesAndTheOracle) {
  // The two keys differ only in the lowest bit of each byte, the parity bit, which DES ignores.
  // All three keys are thus equal in effect, and triple DES must give the result of single DES.
  const Data single = Hex("0123456789ABCDEF"), otherParity = Hex("0022446688AACCEE");
  ExpectPair(kTripleDes, kZeros.data(), single + otherParity + single, Text("Now is t"),
             Hex("3FA40E8A984D4815"));
  for (int round = 0; round < 5; ++round) {
    const Data key = Noise(24), iv = Noise(8), plain = Noise(200);
    ExpectPair(kTripleDes, iv.data(), key, plain, OracleEncrypt(EVP_des_ede3_cbc(), key, iv, plain, false));
  }

  // The three keying options: three keys, two (the third is the first), and one.
  const Data k1 = Noise(8), k2 = Noise(8), k3 = Noise(8), iv = Noise(8), plain = Noise(4096);
  // The oracle's two-key form takes 16 bytes and uses the first key again as the third, while our
  // key always spells out all 24.
  for (const auto& [key, oracle, oracleKey] : {std::tuple(k1 + k2 + k3, EVP_des_ede3_cbc(), k1 + k2 + k3),
                                               {k1 + k2 + k1, EVP_des_ede_cbc(), k1 + k2},
                                               {k1 + k1 + k1, EVP_des_ede_cbc(), k1 + k1}}) {
    ExpectPair(kTripleDes, iv.data(), key, plain, OracleEncrypt(oracle, oracleKey, iv, plain, false));
  }
}

TEST_F(Ciphers, Rc2GivesTheExamplesOfTheStandardAndAgreesWithTheOracle) {
  // The effective bits are independent of the key's length: the one-byte key "88" is used with 64
  // bits.
  const struct {
    uint32_t bits;
    const char *key, *plain, *secret;
  } examples[] = {
      {63, "0000000000000000", "0000000000000000", "ebb773f993278eff"},
      {64, "ffffffffffffffff", "ffffffffffffffff", "278b27e42e2f0d49"},
      {64, "3000000000000000", "1000000000000001", "30649edf9be7d2c2"},
      {64, "88", "0000000000000000", "61a8a244adacccf0"},
      {128, "88bca90e90875a7f0f79c384627bafb2", "0000000000000000", "2269552ab0f85ca6"},
  };
  for (const auto& [bits, key, plain, secret] : examples) {
    const CryptoRC2Parameters parameters = {bits, kZeros.data()};
    ExpectPair(kRc2, &parameters, Hex(key), Hex(plain), Hex(secret));
  }

  const auto oracle = [](const Data& key, uint32_t bits, const Data& iv, const Data& plain) {
    RC2_KEY schedule;
    RC2_set_key(&schedule, SizeOf(key), key.data(), bits);
    Data secret(plain.size());
    // OpenSSL writes the next IV over the one it is given, so it gets a temporary copy.
    RC2_cbc_encrypt(plain.data(), secret.data(), SizeOf(plain), &schedule, Data(iv).data(), RC2_ENCRYPT);
    return secret;
  };
  // 1, 129 and 1017 are not whole bytes, which exercises the masking of a partial byte.
  for (const uint32_t bits : {1, 8, 40, 129, 1017, 1024}) {
    for (const size_t keySize : {1, 5, 16, 128}) {
      const Data key = Noise(keySize), iv = Noise(8), plain = Noise(40);
      const CryptoRC2Parameters parameters = {bits, iv.data()};
      ExpectPair(kRc2, &parameters, key, plain, oracle(key, bits, iv, plain));
    }
  }

  // Every effective length, with keys of every size.
  const Data iv = Noise(8), plain = Noise(16);
  for (uint32_t bits = 1; bits <= 1024; ++bits) {
    // The sizes run through 1 to 128: 127 bits go with 128 bytes, and 128 bits with a single byte.
    const Data key = Noise(1 + bits % 128);
    const CryptoRC2Parameters parameters = {bits, iv.data()};
    ASSERT_EQ(Cipher(Cipher::kEncrypt, kRc2, &parameters, NewKey(key)).Run(plain),
              Gives(oracle(key, bits, iv, plain)))
        << bits;
  }
  // With all 1024 bits of a 128-byte key, only the first byte is looked up, so this reads the whole table.
  Data key = Noise(128);
  const CryptoRC2Parameters parameters = {1024, iv.data()};
  for (int first = 0; first < 256; ++first) {
    key[0] = static_cast<uint8_t>(first);
    ASSERT_EQ(Cipher(Cipher::kEncrypt, kRc2, &parameters, NewKey(key)).Run(plain),
              Gives(oracle(key, 1024, iv, plain)))
        << first;
  }
}

TEST_F(Ciphers, Rc5GivesThePublishedExamples) {
  constexpr const char* kNoIv = "0000000000000000";
  // In the first five examples each result is the next plain text, and only the round count, key,
  // IV and data vary. The last example is padded, so its 8 bytes become 16.
  const struct {
    CryptoKindGetter kind;
    uint32_t rounds;
    const char *key, *iv, *plain, *secret;
  } examples[] = {
      {AlgRC5CBC, 12, "00000000000000000000000000000000", kNoIv, "0000000000000000", "21A5DBEE154B8F6D"},
      {AlgRC5CBC, 12, "915F4619BE41B2516355A50110A9CE91", kNoIv, "21A5DBEE154B8F6D", "F7C013AC5B2B8952"},
      {AlgRC5CBC, 12, "783348E75AEB0F2FD7B169BB8DC16787", kNoIv, "F7C013AC5B2B8952", "2F42B3B70369FC92"},
      {AlgRC5CBC, 12, "DC49DB1375A5584F6485B413B5F12BAF", kNoIv, "2F42B3B70369FC92", "65C178B284D197CC"},
      {AlgRC5CBC, 12, "5269F149D41BA0152497574D7F153125", kNoIv, "65C178B284D197CC", "EB44E415DA319824"},
      {AlgRC5CBC, 0, "00", kNoIv, "0000000000000000", "7a7bba4d79111d1e"},
      {AlgRC5CBC, 0, "00", "0102030405060708", "1020304050607080", "8b9ded91ce7794a6"},
      {AlgRC5CBC, 1, "11", kNoIv, "0000000000000000", "2f759fe7ad86a378"},
      {AlgRC5CBC, 2, "00", kNoIv, "0000000000000000", "dca2694bf40e0788"},
      {AlgRC5CBC, 2, "", kNoIv, "0000000000000000", "dca2694bf40e0788"},  // No key is one word of zeros.
      {AlgRC5CBC, 8, "00", kNoIv, "0000000000000000", "dcfe098577eca5ff"},
      {AlgRC5CBC, 16, "00", "0102030405060708", "1020304050607080", "545f7f32a5fc3836"},
      {AlgRC5CBC, 16, "01020304", kNoIv, "ffffffffffffffff", "cf270ef9717ff7c4"},
      {AlgRC5CBC, 12, "0102030405060708", kNoIv, "ffffffffffffffff", "e493f1c1bb4d6e8c"},
      {AlgRC5CBC, 16, "0102030405060708", "0102030405060708", "1020304050607080", "5ba0ca6bbe7f5fad"},
      {AlgRC5CBC, 8, "01020304050607081020304050607080", "0102030405060708", "1020304050607080",
       "c533771cd0110e63"},
      {AlgRC5CBC, 16, "01020304050607081020304050607080", "0102030405060708", "1020304050607080",
       "dad6bda9dfe8f7e8"},
      {AlgRC5CBCPad, 8, "0102030405", kNoIv, "ffffffffffffffff", "7875dbf6738c6478 8f34c3c681c99695"},
  };
  for (const auto& [kind, rounds, key, iv, plain, secret] : examples) {
    const Data ivBytes = Hex(iv);
    // The parameters hold only a pointer to the IV, so ivBytes must outlive the ciphers made from
    // them.
    const CryptoRC5Parameters parameters = {16, rounds, 32, ivBytes.data()};
    ExpectPair(kind, &parameters, Hex(key), Hex(plain), Hex(secret));
  }

  const Data key = Noise(255), iv = Noise(8), plain = Noise(21);
  // The longest key and the most rounds that are accepted.
  const CryptoRC5Parameters most = {16, 255, 32, iv.data()};
  ExpectPair(AlgRC5CBCPad, &most, key, plain,
             Cipher(Cipher::kEncrypt, AlgRC5CBCPad, &most, NewKey(key)).Run(plain).bytes);
}

TEST_F(Ciphers, Rc4AgreesWithTheOracleAndForgetsItsKeyAtTheFinal) {
  EXPECT_EQ(Cipher(Cipher::kEncrypt, AlgRC4, nullptr, NewKey({1, 2, 3, 4, 5})).Run(kZeros),
            Gives(Hex("b2396305f03dc027ccc3524a0a1118a8")));
  // 1 and 256 are the shortest and longest keys allowed; 0 and 257 are refused further down.
  for (const size_t keySize : {1, 16, 256}) {
    const Data key = Noise(keySize), plain = Noise(700);
    RC4_KEY state;
    RC4_set_key(&state, SizeOf(key), key.data());
    Data secret(plain.size());
    RC4(&state, plain.size(), plain.data(), secret.data());

    Cipher cipher(Cipher::kDecrypt, AlgRC4, nullptr, NewKey(key));
    // One byte short. The call must fail before the key stream advances, or the run that follows
    // would not give the plain text.
    EXPECT_EQ(cipher.Update(secret, 699), Fails(536, Result::kUntouched));
    EXPECT_EQ(cipher.Run(secret, 13), Gives(plain));
    // Run ends with a final, and the key is then gone. An empty update is still accepted, but any
    // byte or another final gives 534.
    EXPECT_EQ(cipher.Update({}), Gives({}));
    EXPECT_EQ(cipher.Update({1}).status, 534);
    EXPECT_EQ(cipher.Final(), Fails(534));
  }
}

TEST_F(Ciphers, WorkInPlace) {
  const CryptoKeyPtr key = NewKey(Noise(16));
  const Data plain = Noise(64);
  for (const CryptoKindGetter kind : {kPlainAes, AlgRC4}) {
    Data data = plain;
    uint32_t length;
    const Cipher encrypter(Cipher::kEncrypt, kind, kZeros.data(), key),
        decrypter(Cipher::kDecrypt, kind, kZeros.data(), key);
    // Input and output are the same buffer. 64 bytes are four whole AES blocks, so without padding
    // the update delivers everything and no final is needed.
    CryptoEncryptUpdate(encrypter.Object(), data.data(), &length, 64, data.data(), 64, nullptr, nullptr);
    EXPECT_EQ(Gives(data), Cipher(Cipher::kEncrypt, kind, kZeros.data(), key).Run(plain));
    CryptoDecryptUpdate(decrypter.Object(), data.data(), &length, 64, data.data(), 64, nullptr, nullptr);
    EXPECT_EQ(data, plain);
  }
}

TEST_F(Ciphers, BadParametersAndKeysAreRefused) {
  const uint8_t* iv = kZeros.data();
  for (const CryptoKindGetter kind : {AlgCBCAESPad, kTripleDes, kRc2, AlgRC5CBC})
    EXPECT_EQ(KindStatus(kind, nullptr), 513);
  for (const CryptoRC2Parameters bad : {CryptoRC2Parameters{1025, iv}, {64, nullptr}})
    EXPECT_EQ(KindStatus(kRc2, &bad), 513);
  for (const CryptoRC5Parameters bad :
       {CryptoRC5Parameters{17, 12, 32, iv}, {16, 256, 32, iv}, {16, 12, 64, iv}, {16, 12, 32, nullptr}}) {
    // A missing IV is a bad argument, 513; values outside the supported ones give 541.
    EXPECT_EQ(KindStatus(AlgRC5CBCPad, &bad), bad.iv ? 541 : 513);
  }

  // Zero effective bits are not noticed until the key is set, where they give 535.
  const CryptoRC2Parameters rc2 = {64, iv}, noBits = {0, iv};
  const CryptoRC5Parameters rc5 = {16, 12, 32, iv};
  // Sizes just outside each cipher's range, with the status each one uses. Triple DES wants all 24
  // bytes, so a two-key form of 16 is refused as the wrong kind of key.
  const struct {
    CryptoKindGetter kind;
    const void* parameter;
    size_t keySize;
    int status;
  } cases[] = {
      {AlgCBCAESPad, iv, 0, 528},  {AlgCBCAESPad, iv, 17, 528}, {AlgCBCAESPad, iv, 40, 528},
      {kTripleDes, iv, 16, 542},   {kRc2, &noBits, 8, 535},     {kRc2, &rc2, 0, 535},
      {kRc2, &rc2, 129, 535},      {AlgRC5CBC, &rc5, 256, 535}, {AlgRC4, nullptr, 0, 528},
      {AlgRC4, nullptr, 257, 528},
  };
  for (const auto& [kind, parameter, keySize, status] : cases) {
    EXPECT_EQ(Cipher(Cipher::kDecrypt, kind, parameter).Init(NewKey(Noise(keySize))), status) << keySize;
  }
}

// Gives all ciphers of a test the same key and IV, so that one can read what another wrote.
class Chaining : public WatchedHeap {
 protected:
  const Data m_key = Noise(16);

  Cipher Make(Cipher::Way way, CryptoKindGetter kind) { return {way, kind, kZeros.data(), NewKey(m_key)}; }
  // Encrypts without adding padding, which lets a test choose every byte of the last block, valid
  // or not.
  Data Unpadded(const Data& plain) { return Make(Cipher::kEncrypt, kPlainAes).Run(plain).bytes; }
};

TEST_F(Chaining, AShortBufferCostsNothingExceptAtADecryptFinal) {
  // 29 bytes and three bytes of value 3 make 32, exactly what the padding cipher should produce by
  // itself.
  const Data plain = Noise(29), secret = Unpadded(plain + Data(3, 3));
  Cipher encrypter = Make(Cipher::kEncrypt, AlgCBCAESPad);
  // The failure names the 16 bytes it needs and takes in nothing, so the same call succeeds with
  // enough room. The encrypting final behaves alike.
  EXPECT_EQ(encrypter.Update(plain, 15), Fails(536, 16));
  EXPECT_EQ(encrypter.Update(plain, 16), Gives(Slice(secret, 0, 16)));
  EXPECT_EQ(encrypter.Final(15), Fails(536, 16));
  EXPECT_EQ(encrypter.Final(16), Gives(Slice(secret, 16, 16)));

  Cipher decrypter = Make(Cipher::kDecrypt, AlgCBCAESPad);
  EXPECT_EQ(decrypter.Update(secret, 15), Fails(536, 0));
  // Two blocks go in but only one comes out: the last is held back because it may be padding.
  EXPECT_EQ(decrypter.Update(secret, 16), Gives(Slice(plain, 0, 16)));
  // The held block has 13 bytes of data and room for only 10. This failure uses the block up, so a
  // second final finds nothing and gives 525.
  EXPECT_EQ(decrypter.Final(10), Fails(536, 13));
  EXPECT_EQ(decrypter.Final().status, 525);
}

TEST_F(Chaining, APartialBlockFailsTheFinalAndIsDropped) {
  for (const auto& [way, kind] : {std::pair(Cipher::kEncrypt, kPlainAes),
                                  {Cipher::kDecrypt, kPlainAes},
                                  {Cipher::kDecrypt, AlgCBCAESPad}}) {
    // The last 16 bytes have the value 16, a full block of valid padding, so the padding decrypter
    // accepts this too.
    const Data whole = Unpadded(Data(32, 16));
    Cipher cipher = Make(way, kind);
    // 20 bytes are one block and four bytes over. The final fails but still resets the object,
    // which must then work like a new one.
    EXPECT_EQ(cipher.Run(Noise(20)).status, 525);
    EXPECT_EQ(cipher.Run(whole), Make(way, kind).Run(whole));
  }
}

TEST_F(Chaining, BadPaddingIsReportedAfterTheDataBeforeIt) {
  Cipher decrypter = Make(Cipher::kDecrypt, AlgCBCAESPad);
  const Data data = Noise(13);
  // The last byte gives the padding's length. 0 and 17 are impossible for a block of 16, so no
  // data can be told from padding and nothing is written.
  EXPECT_EQ(decrypter.Run(Unpadded(data + Data{1, 1, 0})), Fails(524, Result::kUntouched));
  EXPECT_EQ(decrypter.Run(Unpadded(Data(16, 17))), Fails(524, Result::kUntouched));
  // Here the length 3 is possible but the middle byte is wrong. The 13 bytes before the padding
  // are delivered along with the error.
  EXPECT_EQ(decrypter.Run(Unpadded(data + Data{3, 2, 3})), (Result{524, 13, data}));
  decrypter.Update(Unpadded(data + Data{3, 2, 3}));
  // Room is checked before the padding bytes, so a short buffer hides the padding error.
  EXPECT_EQ(decrypter.Final(12), Fails(536, 13));
}

}  // namespace
