/*
 * Tests a cipher that splits a secret into numbered shares and rebuilds it from enough of them.
 * The encrypting object returns one share per Update and ends its pass with Final; the decrypting
 * one takes a share per Update and gives the secret only in Final. Expected shares come from a
 * second, table-free multiplication, which also checks the field tables. Several tests go on using
 * an object after a failed call, and so fix what state the failure leaves behind.
 */
#include <algorithm>

#include "toolkit/harness.h"

namespace {

using Sharing = WatchedHeap;

Cipher NewSharer(Cipher::Way way, uint32_t threshold) {
  Cipher sharer(way, AlgThresholdShares, &threshold);
  EXPECT_EQ(sharer.Init(nullptr, nullptr), 0);
  sharer.random = NewRandom();
  return sharer;
}

std::vector<Data> Split(Cipher& splitter, const Data& secret, int count) {
  std::vector<Data> shares;
  while (std::ssize(shares) < count) shares.push_back(splitter.Update(secret).bytes);
  return shares;
}

Result Join(Cipher& joiner, const std::vector<Data>& shares) {
  for (const Data& share : shares) EXPECT_EQ(joiner.Update(share, 0), Gives({}));
  return joiner.Final();
}

// Without tables, unlike the toolkit.
uint8_t Times(unsigned a, unsigned b) {
  // Shift and add: the lowest bit of b decides whether a is added, then a doubles and b halves
  // until b is 0. The XOR with 0x11D clears bit 8, so a stays below 256: Times(0x80, 2) makes a
  // 0x100 ^ 0x11D = 0x1D with b at 1, and returns 0x1D.
  return b == 0 ? 0 : (b & 1 ? a : 0) ^ Times(a & 0x80 ? (a << 1) ^ 0x11D : a << 1, b >> 1);
}

TEST_F(Sharing, AShareIsThePolynomialsAtItsNumberAndThenThatNumber) {
  const Data secret = Noise(2);
  // Repeats the splitter's own draws, so NewRandom must start alike each time: two coefficients,
  // side by side, for each secret byte.
  const Data c = Draw(NewRandom(), 4);
  Cipher splitter = NewSharer(Cipher::kEncrypt, 3);
  for (int number = 1; number <= 255; ++number) {
    const auto x = static_cast<uint8_t>(number);
    // Horner's rule for a quadratic whose constant term is the secret byte, with XOR as addition.
    // At x = 0 it would give the secret itself, so numbers start at 1.
    const auto at = [&](int j) -> uint8_t { return secret[j] ^ Times(c[2 * j] ^ Times(c[2 * j + 1], x), x); };
    ASSERT_EQ(splitter.Update(secret), Gives({at(0), at(1), x}));
  }
  // All 255 nonzero byte values are used up.
  EXPECT_EQ(splitter.Update(secret).status, 544);
}

TEST_F(Sharing, AnyEnoughSharesInAnyOrderGiveTheSecretPassAfterPass) {
  for (const int threshold : {2, 3, 7, 255}) {
    Cipher splitter = NewSharer(Cipher::kEncrypt, threshold), joiner = NewSharer(Cipher::kDecrypt, threshold);
    for (const size_t size : {1, 40}) {
      const Data secret = Noise(size);
      std::vector<Data> shares = Split(splitter, secret, std::min(255, 2 * threshold));
      EXPECT_EQ(splitter.Final(), Gives({}));
      EXPECT_EQ(shares[0].back(), 1);
      EXPECT_EQ(Join(joiner, shares), Gives(secret));
      std::ranges::reverse(shares);
      // For threshold 2 the numbers now run 2, 3, 4, 1, so the joiner works from 2 and 3 instead
      // of 1 and 2.
      std::swap(shares[0], shares[shares.size() / 2]);
      EXPECT_EQ(Join(joiner, shares), Gives(secret));
    }
  }
}

TEST_F(Sharing, SplittingRefusesMisuse) {
  for (const uint32_t threshold : {0, 1, 256}) EXPECT_EQ(KindStatus(AlgThresholdShares, &threshold), 513);

  const Data secret = Noise(4);
  Cipher splitter = NewSharer(Cipher::kEncrypt, 2);
  splitter.random = nullptr;
  EXPECT_EQ(splitter.Update(secret).status, 539);
  splitter.random = NewAlgorithm(AlgSHA1Random);
  EXPECT_EQ(splitter.Update(secret).status, 538);
  splitter.random = NewRandom();
  EXPECT_EQ(splitter.Update({}).status, 524);
  EXPECT_EQ(splitter.Update(secret, 4), Fails(536, 5));
  EXPECT_EQ(splitter.Update(secret).status, 0);
  // Equal bytes in another buffer are refused, though Split passes one buffer again and again.
  EXPECT_EQ(splitter.Update(Data(secret)).status, 524);
  EXPECT_EQ(splitter.Final(), Fails(544));

  uint32_t length;
  EXPECT_EQ(CryptoDecryptUpdate(splitter.Object(), nullptr, &length, 0, secret.data(), 4, nullptr, nullptr),
            524);
}

TEST_F(Sharing, JoiningRefusesBadSetsOfShares) {
  Cipher splitter = NewSharer(Cipher::kEncrypt, 3), joiner = NewSharer(Cipher::kDecrypt, 3);
  const Data secret = Noise(4);
  const std::vector<Data> shares = Split(splitter, secret, 3);
  uint32_t length;
  EXPECT_EQ(CryptoDecryptUpdate(joiner.Object(), nullptr, &length, 0, nullptr, 5, nullptr, nullptr), 524);
  EXPECT_EQ(Join(joiner, {shares[0], shares[1]}).status, 543);
  // The Final that lacked a share kept the two it had, so 6 bytes clash with their 5, and
  // shares[2] then completes the set.
  EXPECT_EQ(joiner.Update(Noise(6)), Fails(525));
  joiner.Update(shares[2]);
  EXPECT_EQ(joiner.Update(Noise(6)), Gives({}));  // Beyond the threshold nothing is looked at.
  EXPECT_EQ(joiner.Final(3), Fails(536, 4));
  EXPECT_EQ(joiner.Final(4), Gives(secret));
  // The repeated number gets through Update and is caught only in Final.
  EXPECT_EQ(Join(joiner, {shares[0], shares[1], shares[0]}).status, 524);
}

}  // namespace

#include "base/gf256.h"

namespace {

TEST(SharingField, TablesAgreeWithShiftAndAddForEveryPair) {
  constexpr Toolkit::GF256 kField(0x11D, 2);
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) ASSERT_EQ(kField.Multiply(a, b), Times(a, b)) << a << " x " << b;
    ASSERT_EQ(Times(a, kField.Inverse(a)), a == 0 ? 0 : 1) << a;
  }
}

TEST_F(Sharing, ExactlyTheSetsOfThresholdManyDistinctSharesGiveTheSecret) {
  constexpr int kThreshold = 3, kShares = 7;
  Cipher splitter = NewSharer(Cipher::kEncrypt, kThreshold), joiner = NewSharer(Cipher::kDecrypt, kThreshold);
  const Data secret = Noise(33);
  const std::vector<Data> shares = Split(splitter, secret, kShares);
  ASSERT_EQ(splitter.Final(), Gives({}));

  // Each bit picks a share: set 19 is 0b10011, shares 1, 2 and 5. Of the 127 sets 28 are too small
  // and 35 hold exactly three.
  for (unsigned set = 1; set < 1u << kShares; ++set) {
    std::vector<Data> chosen;
    for (int i = 0; i < kShares; ++i)
      if (set >> i & 1) chosen.push_back(shares[i]);
    if (chosen.size() < kThreshold) {
      EXPECT_EQ(Join(joiner, chosen).status, 543) << set;
      // Drops the shares still held after the failed Final, which would otherwise count towards
      // the next set.
      ASSERT_EQ(joiner.Init(nullptr), 0);
      continue;
    }
    EXPECT_EQ(Join(joiner, chosen), Gives(secret)) << set;  // Shares past the threshold are ignored.
    if (chosen.size() != kThreshold) continue;

    std::vector<Data> altered = chosen;
    altered[1][5] ^= 0x40;  // A changed byte changes that byte of the secret and nothing else.
    const Data changed = Join(joiner, altered).bytes;
    ASSERT_EQ(changed.size(), secret.size());
    for (size_t j = 0; j < secret.size(); ++j) EXPECT_EQ(changed[j] == secret[j], j != 5) << set << " " << j;
    altered = chosen;
    altered[2].back() = altered[0].back();  // Two shares with one number leave no sound weights.
    EXPECT_EQ(Join(joiner, altered).status, 524) << set;
    ASSERT_EQ(joiner.Init(nullptr), 0);
  }
}

TEST_F(Sharing, SecretsOfEveryLengthComeBack) {
  Cipher splitter = NewSharer(Cipher::kEncrypt, 2), joiner = NewSharer(Cipher::kDecrypt, 2);
  for (size_t size = 1; size <= 300; ++size) {
    const Data secret = Noise(size);
    const std::vector<Data> shares = Split(splitter, secret, 5);
    ASSERT_EQ(splitter.Final(), Gives({}));
    ASSERT_EQ(shares[4].size(), size + 1);
    ASSERT_EQ(Join(joiner, {shares[4], shares[1]}), Gives(secret)) << size;
  }
}

}  // namespace
