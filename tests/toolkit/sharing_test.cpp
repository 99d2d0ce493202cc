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
  return b == 0 ? 0 : (b & 1 ? a : 0) ^ Times(a & 0x80 ? (a << 1) ^ 0x11D : a << 1, b >> 1);
}

TEST_F(Sharing, AShareIsThePolynomialsAtItsNumberAndThenThatNumber) {
  const Data secret = Noise(2);
  const Data c = Draw(NewRandom(), 4);
  Cipher splitter = NewSharer(Cipher::kEncrypt, 3);
  for (int number = 1; number <= 255; ++number) {
    const auto x = static_cast<uint8_t>(number);
    const auto at = [&](int j) -> uint8_t { return secret[j] ^ Times(c[2 * j] ^ Times(c[2 * j + 1], x), x); };
    ASSERT_EQ(splitter.Update(secret), Gives({at(0), at(1), x}));
  }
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
  EXPECT_EQ(joiner.Update(Noise(6)), Fails(525));
  joiner.Update(shares[2]);
  EXPECT_EQ(joiner.Update(Noise(6)), Gives({}));  // Beyond the threshold nothing is looked at.
  EXPECT_EQ(joiner.Final(3), Fails(536, 4));
  EXPECT_EQ(joiner.Final(4), Gives(secret));
  EXPECT_EQ(Join(joiner, {shares[0], shares[1], shares[0]}).status, 524);
}

}  // namespace
