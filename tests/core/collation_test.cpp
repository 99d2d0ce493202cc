#include "vxtools/core/collation.h"

#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace {

TEST(Collation, OrdersPairsTheSameFromEitherSide) {
  const struct {
    std::string a, b;
    int order;
  } cases[] = {
      {"", "", 0},
      {"apple", "APPLE", 0},
      {"ab", "abc", -1},
      // Letters count before accents, and of the accents only the first.
      {"resume", "r\xE9sum\xE9", -1},
      {"r\xE9sum\xE9", "resumes", -1},
      {"cot\xE9", "c\xF4te", -1},
      {"\xC9t\xE9", "\xE9T\xC9", 0},
      // The sharp s needs a small second s, and no accent difference before it.
      {"Strasse", "Stra\xDF\x65", 0},
      {"StraSse", "Stra\xDF\x65", 0},
      {"STRASSE", "STRA\xDF\x45", 1},
      {"Mas", "Ma\xDF", -1},
      {"\xE4ss", "a\xDF", 1},
      {"ass", "\xE4\xDF", 1},
      // Ligatures are two letters, and sort after those when all else is equal.
      {"Oeuvrf", "\x8Cuvre", 1},
      {"Oeuvre", "\x8Cuvre", -1},
      {"Ad", "\xE6", -1},
      {"Af", "\xC6z", 1},
      {"A", "\xC6", -1},
      // The end of a text matches any number of soft hyphens.
      {"a long name on the heap", "a long name on the heap\xAD\xAD\xAD\xAD\xAD\xAD\xAD\xAD\xAD\xAD", 0},
      {"ab", "ab\xAD\xAD!", -1},
      {"a\xADz", "a\x01", -1},
  };
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(GlueCompare(a.c_str(), b.c_str()), order) << a << " against " << b;
    EXPECT_EQ(GlueCompare(b.c_str(), a.c_str()), -order) << b << " against " << a;
  }
}

// Saved orders rest on this. Within a group, "=" joins equals and "<" leads to a later variant.
constexpr char kEveryByteInOrder[] =
    "AD 01 02 03 04 05 06 07 08 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 7F 27 2D 96 97 20 A0 "
    "09 0A 0B 0C 0D 21 22 23 24 25 26 28 29 2A 2C 2E 2F 3A 3B 3F 40 5B 5C 5D 5E=88 5F 60 7B 7C 7D 7E A1 A6 "
    "A8 AF B4 B8 BF 98 91 92 82 93 94 84 8B 9B A2 A3 A4 A5 80 2B 3C 3D 3E B1 AB BB D7 F7 A7 A9 AC AE B0 B5 "
    "B6 B7 85 86 87 95 89 81 8D 8F 90 9D 30 BC BD BE 31 B9 32 B2 33 B3 34 35 36 37 38 39 "
    "41=61<AA<C1=E1<C0=E0<C2=E2<C4=E4<C3=E3<C5=E5<C6=E6 42=62 43=63<C7=E7 44=64<D0=F0 "
    "45=65<C9=E9<C8=E8<CA=EA<CB=EB 46=66<83 47=67 48=68 49=69<CD=ED<CC=EC<CE=EE<CF=EF 4A=6A 4B=6B 4C=6C "
    "4D=6D 4E=6E<D1=F1 4F=6F<BA<D3=F3<D2=F2<D4=F4<D6=F6<D5=F5<D8=F8<8C=9C 50=70 51=71 52=72 53=73<8A=9A<DF "
    "54=74 DE=FE 99 55=75<DA=FA<D9=F9<DB=FB<DC=FC 56=76 57=77 58=78 59=79<DD=FD<9F=FF 5A=7A<8E=9E";

TEST(Collation, KeepsTheRankOfEveryByte) {
  const std::string order = kEveryByteInOrder;
  const auto byteAt = [&](size_t at) { return std::string(1, std::stoi(order.substr(at, 2), nullptr, 16)); };
  std::set<std::string> seen = {byteAt(0)};
  for (size_t at = 3; at < order.size(); at += 3) {
    const std::string before = byteAt(at - 3), after = byteAt(at);
    const char relation = order[at - 1];
    seen.insert(after);
    EXPECT_EQ(GlueCompare(before.c_str(), after.c_str()), relation == '=' ? 0 : -1)
        << order.substr(at - 3, 5);

    // What follows decides between variants, but not between different letters.
    EXPECT_EQ(GlueCompare((before + "z").c_str(), (after + "a").c_str()), relation == ' ' ? -1 : 1)
        << order.substr(at - 3, 5);
  }
  EXPECT_EQ(seen.size(), 255u);
}

// The ranking above, read as the weights of each byte: a space starts a new letter or symbol, and "<" a new
// variant of the same letter. NUL weighs as the soft hyphen does.
struct Weight {
  int letter = 0, variant = 0;
  auto operator<=>(const Weight&) const = default;
};

std::array<Weight, 256> WeightsFromTheRanking() {
  std::array<Weight, 256> weights{};
  const std::string order = kEveryByteInOrder;
  Weight weight;
  for (size_t at = 0; at < order.size(); at += 3) {
    if (at > 0 && order[at - 1] == ' ') weight = {weight.letter + 1, weight.variant + 1};
    if (at > 0 && order[at - 1] == '<') ++weight.variant;
    weights[std::stoi(order.substr(at, 2), nullptr, 16)] = weight;
  }
  return weights;
}

int Sign(auto order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

TEST(Collation, EveryPairOfBytesComparesByItsWeights) {
  const std::array<Weight, 256> weights = WeightsFromTheRanking();
  const auto isDoubleLetter = [](int c) {
    return c == 0xDF || c == 0x8C || c == 0x9C || c == 0xC6 || c == 0xE6;
  };
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const std::string a(x != 0, static_cast<char>(x)), b(y != 0, static_cast<char>(y));
      const int byWeight = Sign(weights[x] <=> weights[y]);
      ASSERT_EQ(GlueCompare(a.c_str(), b.c_str()), byWeight) << std::hex << x << " against " << y;
      if (x == 0 || y == 0 || isDoubleLetter(x) || isDoubleLetter(y)) continue;

      // A later letter outweighs an earlier accent, but not an earlier letter.
      const int byLetter = Sign(weights[x].letter - weights[y].letter);
      ASSERT_EQ(GlueCompare((a + "a").c_str(), (b + "a").c_str()), byWeight) << std::hex << x << " " << y;
      ASSERT_EQ(GlueCompare((a + "b").c_str(), (b + "a").c_str()), byLetter != 0 ? byLetter : 1)
          << std::hex << x << " " << y;
    }
  }
}

// The expansions look one byte ahead, which must not see past the cut.
TEST(Collation, APrefixComparesAsTheTextCutToTheKeysLength) {
  constexpr std::string_view kBytes =
      "sS\xDFOoe\x8C\xE6\xC6"
      "a\xADz\xE9";
  std::mt19937 random(12);
  const auto randomText = [&] {
    std::string text(random() % 5, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    return text;
  };
  for (int i = 0; i < 100'000; ++i) {
    const std::string key = randomText(), text = randomText();
    ASSERT_EQ(StrCompare(key.c_str(), text.c_str(), kSearchPrefix),
              GlueCompare(key.c_str(), text.substr(0, key.size()).c_str()))
        << key << " against " << text;
  }
}

// The cut falls anywhere, also inside a double letter or before a NUL; the bytes after a NUL are junk.
TEST(Collation, ACutTextComparesAsACopyThatEndsThere) {
  constexpr std::string_view kBytes("sS\xDFOoe\x8C\xE6\xC6\xAD\0aAz\xE9", 15);
  std::mt19937 random(5);
  const auto randomText = [&](size_t size) {
    std::string text(size, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    return text;
  };
  for (int i = 0; i < 200'000; ++i) {
    const size_t size = random() % 20;
    // A shared start of any length brings the difference to every place of a word.
    const std::string shared = randomText(random() % 20);
    const std::string a = (shared + randomText(20)).substr(0, 20),
                      b = (shared + randomText(20)).substr(0, 20);
    ASSERT_EQ(GlueCompareWithin(a.data(), b.data(), size),
              GlueCompare(a.substr(0, size).c_str(), b.substr(0, size).c_str()))
        << a << " against " << b << " cut at " << size;
  }
}

TEST(Collation, SearchModes) {
  EXPECT_EQ(StrCompare("Sm", "smith", kSearchPrefix), 0);
  EXPECT_EQ(StrCompare("", "Smith", kSearchPrefix), 0);
  EXPECT_EQ(StrCompare("Smith", "Sm", kSearchPrefix), 1);
  EXPECT_EQ(StrCompare("Sl", "Smith", kSearchPrefix), -1);
  EXPECT_EQ(StrCompare("Ma\xDF", "Masse", kSearchPrefix), 1);  // Only "Mas" takes part.
  EXPECT_EQ(StrCompare("Sm", "Smith", kSearchExact), -1);
  EXPECT_EQ(StrCompare("A", "Z", kSearchPlaceAfter), 1);
}

}  // namespace
