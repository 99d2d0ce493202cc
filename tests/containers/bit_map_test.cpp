#include "vxtools/containers/bit_map.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

#include "support/recorders.h"
#include "vxbasekit/tstring.h"

namespace {

using BitMap = Util::Block<VBitMapTag>;

// Bit 0 comes first. The spare bits are all set, as after SetBitMap.
BitMap Bits(std::string_view bits) {
  BitMap s(InitBitMap(static_cast<int32_t>(bits.size())));
  SetBitMap(s.get());
  for (int32_t n = 0; n < s->bitCount; ++n) {
    if (bits[n] == '0') ClearBitN(s.get(), n);
  }
  return s;
}

std::string Text(const VBitMapTag* s) {
  std::string bits;
  for (int32_t n = 0; n < GetBitMapSize(s); ++n) bits += GetBitN(s, n) ? '1' : '0';
  return bits;
}

TEST(BitMap, NewBitsAreClear) {
  VBitMapTag* s = Bits("11111111111").release();
  for (const int32_t size : {3, 6, 5000}) ASSERT_TRUE(ResizeBitMap(&s, size));
  const BitMap owner(s);
  EXPECT_EQ(Text(s), "111" + std::string(4997, '0'));
  EXPECT_EQ(s->byteCount, 626);
  EXPECT_EQ(CountBitsInMap(BitMap(InitBitMap(999)).get()), 0);
}

TEST(BitMap, SpareBitsAndBitsBeyondAnOperandDoNotCount) {
  const BitMap a = Bits("110100001111111111111"), shorter = Bits("011");
  EXPECT_EQ(CountBitsInMap(shorter.get()), 2);

  const BitMap result(BitMapCopy(a.get()));
  EXPECT_TRUE(BitMapAnd(result.get(), result.get(), shorter.get()));
  EXPECT_EQ(Text(result.get()), "010000000000000000000");
  EXPECT_FALSE(BitMapAnd(Bits("11").get(), Bits("001").get(), a.get()));
  EXPECT_FALSE(BitMapAnd(Bits("1").get(), shorter.get(), a.get()));

  ClearBitsIntersect(a.get(), shorter.get());
  EXPECT_EQ(Text(a.get()), "100100001111111111111");

  const BitMap inverted = Bits("100");
  BitMapInvert(inverted.get());
  EXPECT_EQ(BitMapCompare(inverted.get(), shorter.get()), 0);
  EXPECT_EQ(BitMapCompare(Bits("001").get(), Bits("110").get()), 1);
  EXPECT_EQ(BitMapCompare(shorter.get(), Bits("0000").get()), -1);
}

TEST(BitMap, BytesHoldTheLowestBitFirst) {
  const BitMap s(InitBitMap(8));
  uint8_t bytes[] = {0x03, 0x00};
  BitMapFromCharArray(s.get(), bytes);
  EXPECT_EQ(Text(s.get()), "11000000");
  BitMapInvert(s.get());
  BitMapToCharArray(s.get(), bytes);
  EXPECT_THAT(bytes, testing::ElementsAre(0xFC, 0x00));
}

// Inverting touches whole 32-bit words, then 16-bit ones, then a last step of 16 or 8 bits.
int32_t BytesTouched(int32_t bits) {
  int32_t bytes = 0;
  for (; bits >= 32; bits -= 32) bytes += 4;
  for (; bits >= 16; bits -= 16) bytes += 2;
  return bytes + (bits > 8 ? 2 : 1);
}

TEST(BitMap, WholeSetOperationsStopAtTheLastByteTheyMayTouch) {
  for (int32_t bits = 0; bits <= 100; ++bits) {
    const BitMap s(InitBitMap(bits));
    ASSERT_EQ(s->byteCount, bits / 8 + 1);
    ClearBitMap(s.get());
    BitMapInvert(s.get());
    std::vector<uint8_t> bytes(s->byteCount);
    BitMapToCharArray(s.get(), bytes.data());
    for (int32_t i = 0; i < s->byteCount; ++i)
      ASSERT_EQ(bytes[i], i < BytesTouched(bits) ? 0xFF : 0x00) << bits << " bits, byte " << i;
    EXPECT_EQ(CountBitsInMap(s.get()), bits);
    EXPECT_EQ(Text(s.get()), std::string(bits, '1'));
  }
}

TEST(BitMap, AndsSetsOfAnySizes) {
  std::mt19937 random(3);
  const auto randomBits = [&](size_t count) {
    std::string bits(count, '0');
    for (char& bit : bits) bit = random() % 2 ? '1' : '0';
    return bits;
  };
  for (const size_t resultBits : {0, 1, 8, 15, 16, 17, 31, 32, 33, 47, 48, 64, 65}) {
    for (const size_t aBits : {0, 7, 16, 32, 33, 70}) {
      for (const size_t bBits : {1, 24, 40, 65}) {
        const std::string aText = randomBits(aBits), bText = randomBits(bBits);
        std::string expected(resultBits, '0');
        for (size_t n = 0; n < resultBits; ++n) {
          if (n < aBits && n < bBits && aText[n] == '1' && bText[n] == '1') expected[n] = '1';
        }
        const BitMap result = Bits(randomBits(resultBits)), a = Bits(aText), b = Bits(bText);
        EXPECT_EQ(BitMapAnd(result.get(), a.get(), b.get()), expected.find('1') != std::string::npos);
        EXPECT_EQ(Text(result.get()), expected) << resultBits << " " << aBits << " " << bBits;
      }
    }
  }
}

TEST(BitMap, ListsTheSmallerHalf) {
  const std::tuple<const char*, const char*, bool> cases[] = {{"1111111000", "(7, 8, 9)", false},
                                                              {"00110000001", "(2, 3, 10)", true},
                                                              {"1100", "(0, 1)", true},
                                                              {"000", "(NULL)", true},
                                                              {"111", "(NULL)", false}};
  for (const auto& [bits, expected, expectedIsIn] : cases) {
    Util::TString text = "old";
    bool isIn = !expectedIsIn;
    ConvertCritBitsToInOrNotInString(Bits(bits).get(), text, isIn);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(isIn, expectedIsIn) << bits;
  }
  EXPECT_EQ(ConvertCritBitsToInString(Bits("111").get()), "(0, 1, 2)");
}

TEST(BitMap, ReportsBitsOutOfRange) {
  const Support::MessageBoxRecorder shown;
  const BitMap s(InitBitMap(16));
  SetBitN(s.get(), 16);
  ClearBitN(s.get(), -1);
  EXPECT_FALSE(GetBitN(s.get(), -1) || GetBitN(Bits("1").get(), 1));
  EXPECT_THAT(shown.Texts(), testing::ElementsAre(testing::HasSubstr("272"), testing::HasSubstr("273")));
}

TEST(BitMap, NoCallFollowsAPointerThatIsNoLiveBlock) {
  const BitMap good = Bits("1");
  VBitMapTag* freed = nullptr;
  {
    const BitMap gone = Bits("1");
    freed = gone.get();
  }
  uint8_t byte = 0;
  const Support::EventRecorder log;
  SetBitN(freed, 0);
  ClearBitN(freed, 0);
  SetBitMap(freed);
  ClearBitMap(freed);
  BitMapInvert(freed);
  ClearBitsIntersect(good.get(), freed);
  BitMapToCharArray(freed, &byte);
  BitMapFromCharArray(freed, &byte);
  EXPECT_FALSE(ResizeBitMap(&freed, 9) || BitMapCopy(freed) || GetBitMapSize(freed) ||
               CountBitsInMap(freed) || GetBitN(freed, 0) || BitMapAnd(good.get(), good.get(), freed) ||
               BitMapCompare(good.get(), freed));
  EXPECT_EQ(ConvertCritBitsToInString(freed), "(NULL)");
  EXPECT_EQ(log.Count("C=249"), 16);
  EXPECT_EQ(Text(good.get()), "1");
}

TEST(BitMap, EndsTheProgramWithoutMemory) {
  const Support::MessageBoxRecorder shown;
  const Support::FailingAllocations noMemory;
  EXPECT_NE(Support::ExitCodeOf([] { InitBitMap(8); }), Support::kDidNotExit);
}

}  // namespace
