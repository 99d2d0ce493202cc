/*
 * Checks the toolkit's RSA kinds against libcrypto and against the plain arithmetic of RsaKey.
 * Keys are built as numbers, encoded and loaded with NewKey; a Cipher then takes data through its
 * updates and final, and the resulting status and bytes are compared with the expected ones. Peer
 * holds the same key in libcrypto for exchanging messages, while RawEncrypt and RawDecrypt put
 * hand-made padded blocks in front of the toolkit's decrypters. Other tests cover blinding, the
 * state an object is left in by a refusal, progress polling and shortage of memory.
 */
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <random>

#include "base/results.h"
#include "rsa/blinding.h"
#include "toolkit/rsa_keys.h"

namespace {

using Rsa = WatchedHeap;

// Passed to Init in place of the full list, this null-terminated list leaves the private
// operations without blinding.
const CryptoMethodEntry* const kUnblinded[] = {&kMethodRSAPrivateEncrypt, &kMethodRSAPrivateDecrypt, nullptr};

Cipher Encrypter(CryptoKindGetter kind, const CryptoKeyPtr& key, const void* parameter = nullptr) {
  Cipher cipher(Cipher::kEncrypt, kind, parameter, key);
  // Padding for a public key needs random bytes; without a generator the final fails with 539, as
  // a test below shows.
  cipher.random = NewRandom();
  return cipher;
}

Cipher Decrypter(CryptoKindGetter kind, const CryptoKeyPtr& key, const void* parameter = nullptr) {
  return {Cipher::kDecrypt, kind, parameter, key};
}

// The same key in libcrypto's hands.
class Peer {
 public:
  explicit Peer(const RsaKey& key) {
    const Data encoded = key.RsaPrivateKey();
    // d2i_PrivateKey moves this pointer past what it has read, so it has to be a separate
    // variable, and `encoded` must live until the call returns.
    const uint8_t* next = encoded.data();
    m_key.reset(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &next, SizeOf(encoded)), EVP_PKEY_free);
  }

  Data PublicKeyInfo() const { return Encode(i2d_PUBKEY, m_key.get()); }
  Data PrivateKeyInfo() const {
    const std::shared_ptr<PKCS8_PRIV_KEY_INFO> info(EVP_PKEY2PKCS8(m_key.get()), PKCS8_PRIV_KEY_INFO_free);
    return Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());
  }

  Data Encrypt(int padding, const Data& in, const Data& label = {}) const {
    return Run(EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, padding, in, label);
  }
  Data Decrypt(int padding, const Data& in, const Data& label = {}) const {
    return Run(EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, padding, in, label);
  }
  Data Sign(const Data& in) const {
    return Run(EVP_PKEY_sign_init, EVP_PKEY_sign, RSA_PKCS1_PADDING, in, {});
  }

 private:
  // Follows the two steps of libcrypto's i2d functions: a null output asks for the length, and the
  // second call writes and moves `next` to the end, leaving `encoded` itself alone.
  static Data Encode(auto encode, auto* object) {
    Data encoded(encode(object, nullptr));
    uint8_t* next = encoded.data();
    encode(object, &next);
    return encoded;
  }

  Data Run(auto init, auto operation, int padding, const Data& in, const Data& label) const {
    const std::shared_ptr<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(m_key.get(), nullptr), EVP_PKEY_CTX_free);
    init(context.get());
    // The padding can be set only after the operation is initialised, and the label only once the
    // padding is OAEP, so these steps must stay in this order.
    EVP_PKEY_CTX_set_rsa_padding(context.get(), padding);
    if (!label.empty()) {
      // The context takes ownership of the label and frees it with OPENSSL_free, so it gets a copy
      // from libcrypto's own allocator, not the caller's buffer.
      EVP_PKEY_CTX_set0_rsa_oaep_label(context.get(), OPENSSL_memdup(label.data(), label.size()),
                                       SizeOf(label));
    }
    Data out(512);
    // Goes in as the room available and comes back as the length written. 512 octets hold a block
    // of the largest key used here, 4096 bits.
    size_t size = out.size();
    EXPECT_EQ(operation(context.get(), out.data(), &size, ItemFor(in).data, in.size()), 1);
    return Slice(out, 0, size);
  }

  std::shared_ptr<EVP_PKEY> m_key;
};

class RsaWithPeer : public WatchedHeap, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RsaWithPeer, EachReadsWhatTheOtherWrites) {
  const RsaKey key(GetParam().first, GetParam().second);
  const Peer peer(key);
  const CryptoKeyPtr publicKey = NewKey(peer.PublicKeyInfo(), KeyFormatRSAPublicBER);
  const CryptoKeyPtr privateKey = NewKey(peer.PrivateKeyInfo(), KeyFormatRSAPrivateBER);

  // The longest message that PKCS #1 padding allows, 117 octets for a 1024-bit key. Feeding it in
  // pieces of 7 makes the cipher gather it over several updates.
  const Data message = Noise(key.Size() - 11);
  EXPECT_EQ(peer.Decrypt(RSA_PKCS1_PADDING, Encrypter(AlgRSAPKCS1Public, publicKey).Run(message, 7).bytes),
            message);
  EXPECT_EQ(Decrypter(AlgRSAPKCS1Private, privateKey).Run(peer.Encrypt(RSA_PKCS1_PADDING, message), 7),
            Gives(message));
  // The public kind accepts the private key here, since a private key's encoding contains the
  // modulus and public exponent as well.
  EXPECT_EQ(Decrypter(AlgRSAPKCS1Public, privateKey).Run(peer.Sign(message)), Gives(message));
  Cipher signer(Cipher::kEncrypt, AlgRSAPKCS1Private);
  ASSERT_EQ(signer.Init(privateKey, kUnblinded), 0);
  // Signature padding has no random part, so the two outputs can be compared octet for octet. The
  // encryptions above differ from run to run and have to be checked by decrypting them on the
  // other side.
  EXPECT_EQ(signer.Run(message), Gives(peer.Sign(message)));

  // OAEP with SHA-1 takes two digests and two octets, 2 * 20 + 2 = 42, so this is again the
  // longest message: 86 octets for 1024 bits.
  const Data brief = Noise(key.Size() - 42), label = Text("label");
  const CryptoOAEPParameters labelled = {.label = label.data(), .labelLength = SizeOf(label)};
  const Data ours = Encrypter(AlgRSAOAEPPublic, publicKey, &labelled).Run(brief).bytes;
  EXPECT_EQ(peer.Decrypt(RSA_PKCS1_OAEP_PADDING, ours, label), brief);
  const Data theirs = peer.Encrypt(RSA_PKCS1_OAEP_PADDING, brief, label);
  EXPECT_EQ(Decrypter(AlgRSAOAEPPrivate, privateKey, &labelled).Run(theirs), Gives(brief));
}

// 1537 bits take 193 octets, the first of which holds a single bit, so lengths that are not a
// multiple of eight are covered too.
INSTANTIATE_TEST_SUITE_P(BitsAndPrimes, RsaWithPeer,
                         testing::Values(std::pair(1024, 2), std::pair(1024, 3), std::pair(1537, 2),
                                         std::pair(2048, 2), std::pair(3072, 3), std::pair(4096, 2),
                                         std::pair(4096, 3)));

TEST_F(Rsa, RawKindsTransformWholeBlocksBelowTheModulus) {
  const RsaKey key(256, 3);
  // The blocks are zero, the largest value below the modulus, one of the primes, which shares a
  // factor with the modulus and so has no inverse, and a random one with a leading zero that must
  // not be lost.
  const std::vector<Data> blocks = {Data(32), (key.n - 1).Octets(), key.primes[1].Octets(32),
                                    Data{0} + Noise(31)};
  Data plain, secret;
  for (const Data& block : blocks) plain = plain + block, secret = secret + key.RawEncrypt(block);

  for (const Cipher::Way way : {Cipher::kEncrypt, Cipher::kDecrypt}) {
    Cipher open(way, AlgRSAPublicRaw, nullptr, key.Public()),
        closed(way, AlgRSAPrivateRaw, nullptr, key.Private());
    // Four blocks of 32 octets need 128. The runs that follow on the same cipher are exact, so the
    // refused update has left no input behind.
    EXPECT_EQ(open.Update(plain, 127), Fails(536, 128));
    // Pieces of 5 leave part of a block waiting between updates, 32 fits the blocks, and 200 gives
    // all four at once.
    for (const size_t pieceSize : {5, 32, 200}) {
      EXPECT_EQ(open.Run(plain, pieceSize), Gives(secret));
      EXPECT_EQ(closed.Run(secret, pieceSize), Gives(plain));
    }
    for (Cipher* cipher : {&open, &closed}) {
      // The modulus itself is the smallest value out of range. Of 33 octets, one is left over
      // after a whole block, which is a different failure.
      EXPECT_EQ(cipher->Run(key.n.Octets()), Fails(524));
      EXPECT_EQ(cipher->Run(Data(33)), Fails(525));
    }
  }
}

// Moduli of odd lengths, some of whose primes or whose blinding power fall on either exponentiation path.
TEST_F(Rsa, PrivateBlocksAgreeWithTheOracleAtOddSizes) {
  for (const auto& [bits, primeCount] : {std::pair(97, 2),
                                         {255, 3},
                                         {257, 2},
                                         {769, 3},
                                         {1025, 2},
                                         {2047, 2},
                                         {2049, 2},
                                         {2051, 3},
                                         {4095, 2}}) {
    const RsaKey key(bits, primeCount);
    const size_t k = key.Size();
    // The values must be below the modulus: a zero first octet ensures it for the random one, n -
    // 2 is near the upper end, and 2 is nearly all leading zeros.
    for (const Data& block : {Data{0} + Noise(k - 1), (key.n - 2).Octets(), Data(k - 1, 0) + Data{2}}) {
      const Result expected = Gives(key.RawDecrypt(block));
      EXPECT_EQ(Decrypter(AlgRSAPrivateRaw, key.Private()).Run(block), expected) << bits;
      // The same block goes once more through the method list without blinding, and both ways must
      // give the same octets.
      Cipher plain(Cipher::kDecrypt, AlgRSAPrivateRaw);
      ASSERT_EQ(plain.Init(key.Private(), kUnblinded), 0);
      EXPECT_EQ(plain.Run(block), expected) << bits;
    }
  }
}

// Many keys, among them sizes whose primes have kernels of their own and sizes between, against libcrypto's
// private operation, blinded and not.
TEST_F(Rsa, PrivateBlocksAgreeWithTheOracleOverManyKeys) {
  for (const auto& [bits, keys] : {std::pair(1024, 6), {1030, 2}, {1536, 2}, {2048, 6}, {2050, 2}}) {
    for (int i = 0; i < keys; ++i) {
      const RsaKey key(bits);
      const size_t k = key.Size();
      // A number of bits - 1 bits is below any modulus of `bits` bits, so the block is in range
      // for the raw kind.
      const Data block = (Number::Random(bits - 1) % key.n).Octets(k);
      const Result expected = Gives(key.RawDecrypt(block));
      EXPECT_EQ(Decrypter(AlgRSAPrivateRaw, key.Private()).Run(block), expected) << bits;
      Cipher plain(Cipher::kDecrypt, AlgRSAPrivateRaw);
      ASSERT_EQ(plain.Init(key.Private(), kUnblinded), 0);
      EXPECT_EQ(plain.Run(block), expected) << bits;
    }
  }
}

// One object keeps its blinding from block to block, renews it now and then, and forgets it with its key.
TEST_F(Rsa, KeptBlindingLeavesEveryBlockExact) {
  const RsaKey first(384), second(384, 3);
  Cipher cipher(Cipher::kDecrypt, AlgRSAPrivateRaw);
  // The first key comes back after the second, so a blinding pair kept from another modulus would
  // show as a wrong block. Both keys have 48 octets, which rules out telling them apart by size.
  for (const RsaKey* key : {&first, &second, &first}) {
    ASSERT_EQ(cipher.Init(key->Private()), 0);
    // Seventy blocks go well past the 33rd, at which the pair is renewed.
    for (int i = 0; i < 70; ++i) {
      const Data block = (Number::Random(380) + i).Octets(key->Size());
      ASSERT_EQ(cipher.Run(block), Gives(key->RawDecrypt(block))) << i;
    }
  }
}

// The second block squares the kept pair, and the 33rd renews it.
TEST_F(Rsa, KeptBlindingSurvivesEveryShortage) {
  const RsaKey source(256);
  const Data material = PrivateKeyInfo(source.RsaPrivateKey()), block = Data{0} + Noise(31);
  const CryptoItem item = ItemFor(material);
  ExpectSurvivesEveryShortage({518}, [&] {
    CryptoAlgorithm* obj = nullptr;
    CryptoKey* key = nullptr;
    // TOOLKIT_TRY leaves the enclosing function at the first failure. Keeping the steps in a
    // lambda of their own means that the two handles are destroyed below wherever the sequence
    // stopped.
    const auto decrypt = [&] {
      uint8_t out[32];
      uint32_t length;
      TOOLKIT_TRY(CryptoCreateKey(&key));
      TOOLKIT_TRY(CryptoSetKeyInfo(key, KeyFormatRSAPrivateBER, &item));
      TOOLKIT_TRY(CryptoCreateAlgorithm(&obj));
      TOOLKIT_TRY(CryptoSetAlgorithmInfo(obj, AlgRSAPrivateRaw, nullptr));
      TOOLKIT_TRY(CryptoDecryptInit(obj, key, kAllMethods, nullptr));
      // 34 blocks reach one past the renewal, so the allocations made there are also among those
      // that fail in turn.
      for (int i = 0; i < 34; ++i) {
        TOOLKIT_TRY(CryptoDecryptUpdate(obj, out, &length, sizeof out, block.data(), SizeOf(block), nullptr,
                                        nullptr));
      }
      return CryptoDecryptFinal(obj, out, &length, sizeof out, nullptr, nullptr);
    };
    const int status = decrypt();
    CryptoDestroyAlgorithm(&obj);
    CryptoDestroyKey(&key);
    return status;
  });
}

TEST_F(Rsa, UnusableKeysAreRefusedAndLeaveNoHalfSetObject) {
  const auto publicKey = [](const Number& n, const Number& e) {
    return NewKey(PublicKeyInfo(n, e), KeyFormatRSAPublicBER);
  };
  // `initStatus` is what changing to this key gives, and `runStatus` what encrypting one octet
  // gives afterwards. A key of 88 bits has 11 octets, all taken by the padding, so it is refused,
  // while 96 bits leave room for exactly the one octet. The even modulus passes the change of key
  // and fails when used.
  const struct {
    Number n, e;
    int initStatus, runStatus;
  } cases[] = {
      {Number::AllOnes(4096), 3, 0, 0},
      {Number::AllOnes(4097), 3, 533, 0},  // Refused at a glance, so the earlier key stays.
      {Number::AllOnes(96), 3, 0, 0},
      {Number::AllOnes(88), 3, 535, 514},
      {Number::AllOnes(512), 1, 547, 514},
      {Number::AllOnes(512), 0, 524, 514},
      {0, 3, 524, 514},
      {Number::AllOnes(512) - 1, 3, 0, 533},
  };
  for (const auto& [n, e, initStatus, runStatus] : cases) {
    // The cipher starts with a working key, so a run afterwards tells whether that key was kept,
    // as for 4097 bits, or the object was left without one, which gives 514.
    Cipher cipher = Encrypter(AlgRSAPKCS1Public, publicKey(Number::AllOnes(256), 3));
    EXPECT_EQ(cipher.Init(publicKey(n, e)), initStatus) << n.Bits();
    EXPECT_EQ(cipher.Run({1}).status, runStatus) << n.Bits();
  }

  RsaKey key(256);
  EXPECT_EQ(Cipher(Cipher::kDecrypt, AlgRSAPrivateRaw).Init(key.Public()), 527);
  key.e = 0;  // It cannot be blinded, so the next entry takes it.
  const Data block = Data{0} + Noise(31);
  EXPECT_EQ(Decrypter(AlgRSAPrivateRaw, key.Private()).Run(block), Gives(key.RawDecrypt(block)));
}

TEST_F(Rsa, AFailedEncryptFinalKeepsTheMessage) {
  const RsaKey key(512);
  // A callback that returns something other than zero stops the operation, and the call reports
  // 519.
  const CryptoProgress stop = {[](void*) { return 1; }, nullptr};
  for (const auto& [writer, reader, overhead] :
       {std::tuple(&AlgRSAPKCS1Public, &AlgRSAPKCS1Private, 11), {AlgRSAOAEPPublic, AlgRSAOAEPPrivate, 42}}) {
    // The longest message for 64 octets: 53 with PKCS #1 padding and 22 with OAEP.
    const Data message = Noise(64 - overhead);
    Cipher cipher(Cipher::kEncrypt, writer, nullptr, key.Public());
    EXPECT_EQ(cipher.Update(message), Gives({}));
    // The final fails three times, for want of a generator, of room and of leave to go on. The
    // message must stay stored throughout, because the last final has to encrypt it without
    // another update.
    EXPECT_EQ(cipher.Final(), Fails(539));
    cipher.random = NewRandom();
    EXPECT_EQ(cipher.Final(63), Fails(536, 64));
    cipher.progress = &stop;
    EXPECT_EQ(cipher.Final(), Fails(519));
    cipher.progress = nullptr;
    const Data secret = cipher.Final(64).bytes;

    Cipher decrypter = Decrypter(reader, key.Private());
    EXPECT_EQ(decrypter.Run(Slice(secret, 0, 63)), Fails(525));
    EXPECT_EQ(decrypter.Run(secret), Gives(message));
    EXPECT_EQ(decrypter.Run(cipher.Run({}).bytes), Gives({}));
    decrypter.Update(secret);
    // A whole block is already stored, so one octet more is too many. The refusal leaves the
    // stored block as it was: the final after it still knows the length of the message.
    EXPECT_EQ(decrypter.Update({0}), Fails(525));
    EXPECT_EQ(decrypter.Final(SizeOf(message) - 1), Fails(536, SizeOf(message)));
    EXPECT_EQ(cipher.Run(message + Data{0}), Fails(525));
  }
}

TEST_F(Rsa, Pkcs1BlocksAreChecked) {
  const RsaKey key(128);
  // A block has 16 octets: 00, the type, at least eight octets of padding, 00 and the message,
  // which leaves at most five. The bad ones have seven octets of padding, an FE among the FF, a
  // first octet of 01, or no zero to end the padding.
  const struct {
    const char* block;
    int type;  // The one type of which it is a good example, if any.
  } cases[] = {
      {"0001 FFFFFFFFFFFFFFFF 00 0102030400", 1}, {"0002 0102030405060708 00 0102030400", 2},
      {"0001 FFFFFFFFFFFFFF 00 010203040506", 0}, {"0002 01020304050607 00 010203040506", 0},
      {"0001 FFFFFFFFFFFFFFFE 00 0102030405", 0}, {"0102 0102030405060708 00 0102030405", 0},
      {"0001 FFFFFFFFFFFFFFFFFFFFFFFFFFFF", 0},   {"0002 0102030405060708090A0B0C0D0E", 0},
  };
  for (const auto& [digits, type] : cases) {
    const Data block = Hex(digits);
    const Result good = Gives(Slice(block, 11, 5));
    // The private operation on the raw block is undone by the public one, so the decrypter meets
    // exactly these octets. Each block is tried as both types, and a good one must fail as the
    // other type.
    EXPECT_EQ(Decrypter(AlgRSAPKCS1Public, key.Public()).Run(key.RawDecrypt(block)),
              type == 1 ? good : Fails(524))
        << digits;
    EXPECT_EQ(Decrypter(AlgRSAPKCS1Private, key.Private()).Run(key.RawEncrypt(block)),
              type == 2 ? good : Fails(524))
        << digits;
  }
}

TEST_F(Rsa, OaepBlocksAreChecked) {
  const RsaKey key(384);
  const auto mask = [](Data target, const Data& seed) {
    Data stream(target.size());
    PKCS1_MGF1(stream.data(), SizeOf(stream), seed.data(), SizeOf(seed), EVP_sha1());
    for (size_t i = 0; i < target.size(); ++i) target[i] ^= stream[i];
    return target;
  };
  const auto decrypt = [&](uint8_t first, const char* label, const char* rest) {
    // 48 octets are one leading octet, a seed of 20 and data of 27, made of the label's digest and
    // the 7 octets of `rest`. The data is masked first, because the seed's mask is derived from
    // the masked data.
    const Data seed = Noise(20), data = mask(OracleDigest(EVP_sha1(), Text(label)) + Hex(rest), seed);
    return Decrypter(AlgRSAOAEPPrivate, key.Private())
        .Run(key.RawEncrypt(Data{first} + mask(seed, data) + data));
  };
  // The first 01 after the zeros ends the padding; the second belongs to the message, as do the
  // zeros around it. The four calls after this spoil the first octet, the label's digest, the
  // separator, and its presence.
  EXPECT_EQ(decrypt(0, "", "0000 01 00010200"), Gives({0, 1, 2, 0}));
  EXPECT_EQ(decrypt(1, "", "0000 01 00010200"), Fails(524));
  EXPECT_EQ(decrypt(0, "other", "0000 01 00010200"), Fails(524));
  EXPECT_EQ(decrypt(0, "", "0000 02 01010200"), Fails(524));
  EXPECT_EQ(decrypt(0, "", "0000 00 00000000"), Fails(524));

  // The private OAEP kind doesn't encrypt and the public one doesn't decrypt, and this shows at
  // run time, not when the key is set.
  EXPECT_EQ(Encrypter(AlgRSAOAEPPrivate, key.Private()).Run({1}), Fails(535));
  EXPECT_EQ(Decrypter(AlgRSAOAEPPublic, key.Public()).Run(Data(48)), Fails(535));
  // An OAEP block takes at least 42 octets even for an empty message. With smaller keys, up to 41
  // octets, the decrypter must refuse without finding the parts it expects.
  for (const int size : {12, 21, 41}) {
    EXPECT_EQ(Decrypter(AlgRSAOAEPPrivate, RsaKey(8 * size).Private()).Run(Data(size, 1)), Fails(524));
  }
}

// Blocks that are good, nearly good and bad in every part, read by libcrypto's padding checks and by the
// toolkit: both must refuse the same blocks and find the same message in the others.
TEST_F(Rsa, PaddingChecksAgreeWithLibcryptoOnDamagedBlocks) {
  const auto maskWith = [](Data target, const Data& seed) {
    Data stream(target.size());
    PKCS1_MGF1(stream.data(), SizeOf(stream), seed.data(), SizeOf(seed), EVP_sha1());
    for (size_t i = 0; i < target.size(); ++i) target[i] ^= stream[i];
    return target;
  };
  // A fixed seed gives the same choices in every run, so a failure can be repeated from the bits
  // and round it prints.
  std::mt19937 draw(5);
  const auto below = [&](size_t bound) { return static_cast<size_t>(draw() % bound); };
  // Up to two bytes anywhere set to a value that matters to the checks, or to a random one.
  const auto damage = [&](Data block, size_t from) {
    // Between none and two octets are changed, so a good share of the blocks stays intact. The
    // values 0, 1, 2 and FF are those that padding types, separators and fill are made of.
    for (size_t count = below(3); count > 0; --count) {
      const size_t at = from + below(block.size() - from);
      const uint8_t values[] = {0, 1, 2, 0xFF, static_cast<uint8_t>(draw())};
      block[at] = values[below(5)];
    }
    return block;
  };
  const auto oracleMessage = [](auto check, const Data& block, auto... extra) -> Result {
    Data out(block.size());
    // libcrypto's checks return the length of the message, which may be zero, or a negative number
    // for a bad block, so only the sign decides.
    const int size = check(out.data(), SizeOf(out), block.data(), SizeOf(block), SizeOf(block), extra...);
    return size < 0 ? Fails(524) : Gives(Slice(out, 0, size));
  };
  int accepted[3] = {}, refused[3] = {};  // By kind, so that the sweep is seen to reach both answers.
  // Counts the oracle's answer and passes it on unchanged, so it can stand inside the comparison.
  const auto count = [&](int kind, const Result& expected) {
    ++(expected.status == 0 ? accepted : refused)[kind];
    return expected;
  };

  // 336 bits are 42 octets, the least that OAEP can use, so its messages there are empty. 521 and
  // 1031 bits leave a first octet that is partly filled.
  for (const int bits : {336, 521, 1031}) {
    const RsaKey key(bits);
    const size_t k = key.Size();
    for (int round = 0; round < 300; ++round) {
      const uint8_t type = round % 2 ? 1 : 2;
      // About a quarter of the rounds take 0 to 11 octets of padding, some of them below the eight
      // required. The others take 8 to k - 11, so that the padding, the three fixed octets and the
      // message make up k.
      const size_t padding = below(4) == 0 ? below(12) : 8 + below(k - 11 - 8 + 1);
      Data padded = Noise(padding);
      // Type 1 is filled with FF. For type 2, setting the lowest bit keeps the random octets from
      // being zero, which would end the padding early.
      for (uint8_t& byte : padded) byte = type == 1 ? 0xFF : static_cast<uint8_t>(byte | 1);
      const Data block = damage(Data{0, type} + padded + Data{0} + Noise(k - 3 - padding), 0);
      const auto limited = [&](Result result) {
        // The toolkit never gives a message longer than k - 11.
        return result.status == 0 && result.bytes.size() > k - 11 ? Fails(524) : result;
      };
      if (type == 1) {
        EXPECT_EQ(Decrypter(AlgRSAPKCS1Public, key.Public()).Run(key.RawDecrypt(block)),
                  count(0, limited(oracleMessage(RSA_padding_check_PKCS1_type_1, block))))
            << bits << " " << round;
      } else {
        EXPECT_EQ(Decrypter(AlgRSAPKCS1Private, key.Private()).Run(key.RawEncrypt(block)),
                  count(1, limited(oracleMessage(RSA_padding_check_PKCS1_type_2, block))))
            << bits << " " << round;
      }

      const Data label = Noise(below(3) == 0 ? 0 : below(40));
      // From empty up to the full k - 42. The zeros below fill what the message leaves, so the
      // data is k - 21 octets long in any case.
      const size_t message = below(k - 42 + 1);
      // Damage done before masking lands directly on the digest, the zeros or the separator.
      const Data data =
          damage(OracleDigest(EVP_sha1(), label) + Data(k - 42 - message, 0) + Data{1} + Noise(message), 0);
      const Data seed = Noise(20), masked = maskWith(data, seed);
      // Damage done after masking also alters the mask derived from the octet it hits, so one
      // changed octet can spoil the whole seed or data.
      const Data oaep = damage(Data{0} + maskWith(seed, masked) + masked, 0);
      const CryptoItem item = ItemFor(label);
      const CryptoOAEPParameters parameters{.label = item.data, .labelLength = item.length};
      EXPECT_EQ(Decrypter(AlgRSAOAEPPrivate, key.Private(), &parameters).Run(key.RawEncrypt(oaep)),
                count(2, oracleMessage(RSA_padding_check_PKCS1_OAEP, oaep, label.data(), SizeOf(label))))
          << bits << " " << round;
    }
  }
  for (int kind = 0; kind < 3; ++kind) {
    // Without these limits the sweep could pass with blocks that were all good or all bad, and
    // would then show little.
    EXPECT_GT(accepted[kind], 50) << kind;
    EXPECT_GT(refused[kind], 50) << kind;
  }
}

TEST_F(Rsa, OaepNamesAreTextsOrIdentifiers) {
  const char sha1[] = {0x2B, 0x0E, 0x03, 0x02, 0x1A};
  const char* mgf1 = "\x2A\x86\x48\x86\xF7\x0D\x01\x01\x08";
  const char stump[] = {0x2B, 0x0F};
  // The same names are accepted as words and as the octets of object identifiers. Refused are a
  // longer word, a known name in the wrong place, such as \"sha1\" for the mask generator, and an
  // identifier that parts from SHA-1's at its second octet.
  const std::pair<CryptoOAEPParameters, int> cases[] = {
      {{"sha1", "mgf1", "sha1", "specifiedParameters"}, 0},
      {{sha1, mgf1, sha1, nullptr, nullptr, 5}, 0},
      {{.hash = "sha1x"}, 513},
      {{.maskGenerator = "sha1"}, 513},
      {{.maskHash = stump}, 513},
      {{.labelSource = mgf1}, 513},
  };
  for (const auto& [parameters, status] : cases) EXPECT_EQ(KindStatus(AlgRSAOAEPPublic, &parameters), status);
}

TEST_F(Rsa, OaepParametersCanComeAsBer) {
  const auto pkcs1 = [](uint8_t last) { return Der(0x06, Hex("2A864886F70D0101") + Data{last}); };
  // Builds an AlgorithmIdentifier with the three OAEP parameters under the tags A0, A1 and A2: the
  // hash, the mask generator with its own hash, and the label. The last octets 7, 8 and 9 are
  // those of OAEP, MGF1 and the label source in the PKCS #1 arc.
  const auto identifier = [&](const Data& hash, uint8_t algorithm = 7, bool hasLabel = true) {
    const Data label = hasLabel ? Der(0xA2, DerSequence(pkcs1(9) + Der(0x04, Text("label")))) : Data();
    return DerSequence(pkcs1(algorithm) +
                       DerSequence(Der(0xA0, DerSequence(hash)) +
                                   Der(0xA1, DerSequence(pkcs1(8) + DerSequence(hash))) + label));
  };
  const Data sha1 = Hex("06 05 2B0E03021A 0500");
  // An empty hash entry is accepted. Then come identifiers of another hash, one octet too long and
  // cut short, and the word \"sha1\" where an identifier belongs. The last three have the wrong
  // algorithm, no label, and an encoding that breaks off.
  const std::pair<Data, int> cases[] = {
      {identifier({}), 0},
      {identifier(Hex("06 09 608648016503040201")), 513},
      {identifier(Hex("06 06 2B0E03021A 01")), 513},
      {identifier(Hex("06 02 2B0E")), 513},
      {identifier(Hex("06 05") + Text("sha1") + Data{0}), 513},
      {identifier(sha1, 1), 541},
      {identifier(sha1, 7, false), 524},
      {Slice(identifier(sha1), 0, 30), 525},
  };
  for (const auto& [encoded, status] : cases) {
    const CryptoItem item = ItemFor(encoded);
    EXPECT_EQ(KindStatus(AlgRSAOAEPPrivateBER, &item), status);
  }

  const RsaKey key(512);
  const Data encoded = identifier(sha1),
             secret = Peer(key).Encrypt(RSA_PKCS1_OAEP_PADDING, {4, 2}, Text("label"));
  const CryptoItem item = ItemFor(encoded);
  // libcrypto encrypted under the label \"label\", so this succeeds only if the label is really
  // taken from the encoded parameters.
  EXPECT_EQ(Decrypter(AlgRSAOAEPPrivateBER, key.Private(), &item).Run(secret), Gives({4, 2}));
}

TEST_F(Rsa, ProgressIsPolledBeforeEveryExponentiation) {
  const RsaKey key(256, 3);
  // Finds how often a run polls by allowing 0, 1, 2 and more polls until it is no longer stopped.
  // The first number that suffices is the count; another failure comes back negative, so it can't
  // be mistaken for one.
  const auto polls = [&](CryptoKindGetter kind, CryptoMethodList methods) {
    Cipher cipher(Cipher::kDecrypt, kind);
    cipher.Init(key.Private(), methods);
    int left = 0;
    // Compares before it decrements: with `left` at 2, two polls pass and the third stops the run.
    const CryptoProgress progress = {[](void* count) -> int { return (*static_cast<int*>(count))-- == 0; },
                                     &left};
    cipher.progress = &progress;
    for (int allowed = 0;; left = ++allowed) {
      const int status = cipher.Run(Data(32, 1)).status;
      if (status != 519) return status == 0 ? allowed : -status;
    }
  };
  // The public operation polls once. With three primes the private one polls four times, and
  // blinding adds one more.
  EXPECT_EQ(polls(AlgRSAPublicRaw, kAllMethods), 1);
  EXPECT_EQ(polls(AlgRSAPrivateRaw, kUnblinded), 4);
  EXPECT_EQ(polls(AlgRSAPrivateRaw, kAllMethods), 5);
}

TEST_F(Rsa, TheBlindingValueFollowsFromThePrimesAndTheInput) {
  const auto md5 = [](const Data& message) { return OracleDigest(EVP_md5(), message); };
  const Number p = Number::Random(512), q = Number::Random(520), c = Number::Random(90);
  // The 65 octets of q and 63 zeros make up 128 before c is added. The inner digest then follows p
  // in the outer one.
  const Data seed = md5(p.Octets() + md5(q.Octets() + Data(63) + c.Octets()));
  Data stream;
  // The blinding generator's own scheme: the digest of the seed is the counter, and the digests of
  // successive counters are the stream. Nine of them give 144 octets, enough for the 129 drawn.
  for (int i = 0; i < 9; ++i) stream = stream + md5((Number(md5(seed)) + i).Octets(16));

  MP r;
  ASSERT_EQ(Toolkit::DeriveBlindingValue(MP(p), MP(q), MP(c), 129, r), 0);
  // The first of the 129 octets is dropped. The value then fits in 128 octets and is below any
  // modulus that needs 129.
  EXPECT_EQ(Number(r), Number(Slice(stream, 1, 128)));
}

// From the first handle to the last byte, through a kind of every shape.
TEST_F(Rsa, EveryShortageOfMemoryIsReported) {
  const RsaKey source(384, 3);
  const Data privateKey = PrivateKeyInfo(source.RsaPrivateKey()), raw = Noise(16), secret = Noise(6);
  const CryptoRC5Parameters rc5 = {16, 12, 32, raw.data()};
  // Any 20 octets will do as a seed key, so the start of the encoded private key is borrowed.
  const CryptoSeedRecord seedRecord = {.xkey = privateKey.data(), .xkeyLength = 20};
  const uint32_t threshold = 2;
  const struct {
    CryptoKindGetter kind;
    const void* parameter;
    CryptoKeyFormatGetter format;
    CryptoItem material;
  } cases[] = {
      {AlgRSAPKCS1Private, nullptr, KeyFormatRSAPrivateBER, ItemFor(privateKey)},
      {AlgRSAOAEPPublic, nullptr, KeyFormatRSAPrivateBER, ItemFor(privateKey)},
      {AlgRC5CBCPad, &rc5, KeyFormatRaw, ItemFor(raw)},
      {AlgThresholdShares, &threshold, KeyFormatRaw, ItemFor(raw)},
  };
  for (const auto& use : cases) {
    CryptoAlgorithm *obj = nullptr, *random = nullptr;
    CryptoKey* key = nullptr;
    // Creates the generator, the key and the cipher in turn and returns at the first failure, so a
    // shortage can strike with any number of the three handles in existence.
    const auto encrypt = [&] {
      // 48 octets are one block of the 384-bit key, the largest output among these cases.
      uint8_t out[48];
      uint32_t length;
      TOOLKIT_TRY(CryptoCreateAlgorithm(&random));
      TOOLKIT_TRY(CryptoSetAlgorithmInfo(random, AlgSHA1Random, &seedRecord));
      TOOLKIT_TRY(CryptoRandomInit(random, kAllMethods, nullptr));
      TOOLKIT_TRY(CryptoCreateKey(&key));
      TOOLKIT_TRY(CryptoSetKeyInfo(key, use.format, &use.material));
      TOOLKIT_TRY(CryptoCreateAlgorithm(&obj));
      TOOLKIT_TRY(CryptoSetAlgorithmInfo(obj, use.kind, use.parameter));
      TOOLKIT_TRY(CryptoEncryptInit(obj, key, kAllMethods, nullptr));
      for (int i = 0; i < 2; ++i)
        TOOLKIT_TRY(CryptoEncryptUpdate(obj, out, &length, sizeof out, secret.data(), 3, random, nullptr));
      return CryptoEncryptFinal(obj, out, &length, sizeof out, random, nullptr);
    };
    ExpectSurvivesEveryShortage({518}, [&] {
      // The status is kept while all three handles are destroyed, so that an attempt which broke
      // off early is cleaned up like one that finished.
      const int status = encrypt();
      CryptoDestroyAlgorithm(&obj);
      CryptoDestroyAlgorithm(&random);
      CryptoDestroyKey(&key);
      return status;
    });
  }
}

}  // namespace
