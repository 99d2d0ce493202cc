/*
 * Checks the SHA-1 random generator and the MD5 blinding generator against models written from
 * libcrypto's digests and Number. Expand models the SHA-1 generator: it turns a key into output
 * and moves the key on, so a test keeps the expected state in a variable and passes it from one
 * request to the next. The tests then vary how that state comes about: by seeding, from a seed
 * key, or with a modulus applied to the output.
 */
#include <openssl/sha.h>

#include "random/generators.h"
#include "toolkit/oracle.h"

namespace {

using Generators = WatchedHeap;

Data Sha1(const Data& message) { return OracleDigest(EVP_sha1(), message); }

// FIPS 186-2, appendices 3.1 and 3.3. Advances `key`.
Data Expand(Data& key, size_t length) {
  Data out;
  while (out.size() < length) {
    SHA_CTX context;
    SHA1_Init(&context);
    // Runs the bare compression function on the key filled up with zeros to 64 bytes, without the
    // length padding of a full SHA-1 digest. The key may therefore be at most 64 bytes long.
    SHA1_Transform(&context, (key + Data(64 - key.size())).data());
    Number x;
    for (const uint32_t word : {context.h0, context.h1, context.h2, context.h3, context.h4})
      x = (x << 32) + word;
    out = out + x.Octets(20);
    // The sum wraps at the key's own length. A 20-byte key of all FF bytes becomes exactly x,
    // since 2^160 - 1 + x + 1 leaves x.
    key = ((Number(key) + x + 1) % (Number(1) << (8 * key.size()))).Octets(key.size());
  }
  return Slice(out, 0, length);
}

void Seed(const CryptoAlgorithmPtr& random, const Data& seed) {
  EXPECT_EQ(CryptoRandomUpdate(random.get(), seed.data(), SizeOf(seed), nullptr), 0);
}

TEST_F(Generators, GiveTheExampleOfTheStandard) {
  const Data xkey = Hex("bd029bbe 7f51960b cf9edb2b 61f06f0f eb5a38b6");
  const CryptoSeedRecord record = {.xkey = xkey.data(), .xkeyLength = 20};
  EXPECT_EQ(Draw(NewRandom({}, &record), 40),
            Hex("2070b322 3dba372f de1c0ffc 7b2e3b49 8b260614 3c6c18ba cb0f6c55 babb1378 8e20d737 a3275116"));
}

TEST_F(Generators, TheFirstSeedingStandsAloneAndLaterOnesBuildOnTheState) {
  const CryptoAlgorithmPtr random = NewRandom({});
  Data state(20);
  EXPECT_EQ(Draw(random, 30), Expand(state, 30));

  // The two updates count as one seeding, \"first seed\", and what the unseeded draw did to the
  // state has no effect on it.
  Seed(random, Text("first "));
  Seed(random, Text("seed"));
  state = Sha1(Text("first seed"));
  // A request starts on a new block, and what the one before left of its last block is dropped.
  for (const uint32_t length : {1, 19, 20, 21, 41}) EXPECT_EQ(Draw(random, length), Expand(state, length));

  Seed(random, Text("second"));
  // Even a request for no bytes closes the seeding, so \"third\" is digested on top of a state
  // that already holds \"second\", not joined to it.
  Draw(random, 0);
  Seed(random, Text("third"));
  state = Sha1(Sha1(state + Text("second")) + Text("third"));
  EXPECT_EQ(Draw(random, 20), Expand(state, 20));
}

TEST_F(Generators, TheStateIsMixedIntoASeedKeyAtEveryRequest) {
  for (Data xkey : {Noise(20), Noise(33), Data(64, 0xFF)}) {
    const CryptoSeedRecord record = {.xkey = xkey.data(), .xkeyLength = SizeOf(xkey)};
    const CryptoAlgorithmPtr random = NewRandom(Text("seed"), &record);
    for (int request = 0; request < 3; ++request) {
      // The digest goes into the first 20 bytes, however long the key is, and into the key as the
      // previous request left it.
      for (size_t i = 0; i < 20; ++i) xkey[i] ^= Sha1(Text("seed"))[i];
      EXPECT_EQ(Draw(random, 50), Expand(xkey, 50));
    }
  }
  for (const uint32_t length : {19, 65}) {
    const Data xkey(length);
    const CryptoSeedRecord record = {.xkey = xkey.data(), .xkeyLength = length};
    EXPECT_EQ(KindStatus(AlgSHA1Random, &record), 513);
  }
}

TEST_F(Generators, AModulusKeepsTheOutputFromOneToJustBelowIt) {
  for (const Number& q : {Number(2), Number::Random(100), Number::Random(300)}) {
    const Data octets = q.Octets();
    const CryptoSeedRecord record = {octets.data(), SizeOf(octets)};
    Data state = Sha1(Text("seed"));
    // Reducing by q - 1 and adding 1 gives 1 to q - 1, so q = 2 yields 1 whatever the stream. A
    // modulus of 1 leaves no such value, hence the 520 below.
    EXPECT_EQ(Draw(NewRandom(Text("seed"), &record), 25),
              (Number(Expand(state, 25)) % (q - 1) + 1).Octets(25));
  }
  uint8_t one = 1, out;
  const CryptoSeedRecord record = {&one, 1};
  EXPECT_EQ(CryptoGenerateRandomBytes(NewRandom({}, &record).get(), &out, 1, nullptr), 520);
}

TEST_F(Generators, TheBlindingGeneratorDigestsACounterAndKeepsUnusedBytes) {
  const auto md5 = [](const Data& message) { return OracleDigest(EVP_md5(), message); };
  Toolkit::BlindingGenerator generator;
  const auto draw = [&](size_t length) {
    Data out(length);
    generator.Generate(out);
    return out;
  };

  generator.Seed(Text("seed"));
  const Number counter(md5(Text("seed")));
  const Data stream = md5(counter.Octets(16)) + md5((counter + 1).Octets(16));
  EXPECT_EQ(draw(5), Slice(stream, 0, 5));
  EXPECT_EQ(draw(20), Slice(stream, 5, 20));
  generator.Seed(Text("more"));
  // 25 of the first 32 bytes have been used. Seeding again drops the other 7 and digests the
  // counter, by now two steps on, with the new seed to make the next counter.
  EXPECT_EQ(draw(16), md5(md5((counter + 2).Octets(16) + Text("more"))));
}

}  // namespace
