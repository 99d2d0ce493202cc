#include "vxtools/core/collation.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Everything but the letters, in ascending order. Each byte has a rank of its own.
struct SymbolRun {
  uint8_t firstRank;
  std::string_view bytes;
};

constexpr SymbolRun kSymbols[] = {
    {0, "\0"sv},
    {2, "\x01\x02\x03\x04\x05\x06\x07\x08"},
    {10, "\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F"},
    {29, "'-\x96\x97 \xA0\t\n\v\f\r"},
    {40, "!\"#$%&()*,./:;?@[\\]^"},
    {61, "_`{|}~\xA1\xA6\xA8\xAF\xB4\xB8\xBF\x98\x91\x92\x82\x93\x94\x84\x8B\x9B"},
    {83, "\xA2\xA3\xA4\xA5\x80"},
    {88, "+<=>\xB1\xAB\xBB\xD7\xF7\xA7\xA9\xAC\xAE\xB0\xB5\xB6\xB7\x85\x86\x87\x95\x89"},
    {110, "\x81\x8D\x8F\x90\x9D"},
    {115, "0\xBC\xBD\xBE"},
    {119, "1\xB9"},
    {121, "2\xB2"},
    {123, "3\xB3"},
    {125, "456789"},

    // The soft hyphen weighs as little as the NUL, and the two circumflexes weigh the same.
    {0, "\xAD"},
    {59, "\x88"},
};

// A letter and its variants, in ascending order and separated by spaces. The two cases of a form share a
// rank, and use up two.
struct Letter {
  uint8_t rank;
  std::string_view forms;
};

constexpr Letter kLetters[] = {
    {131, "Aa \xAA \xC1\xE1 \xC0\xE0 \xC2\xE2 \xC4\xE4 \xC3\xE3 \xC5\xE5 \xC6\xE6"},
    {148, "Bb"},
    {150, "Cc \xC7\xE7"},
    {154, "Dd \xD0\xF0"},
    {158, "Ee \xC9\xE9 \xC8\xE8 \xCA\xEA \xCB\xEB"},
    {168, "Ff \x83"},
    {171, "Gg"},
    {173, "Hh"},
    {175, "Ii \xCD\xED \xCC\xEC \xCE\xEE \xCF\xEF"},
    {185, "Jj"},
    {187, "Kk"},
    {189, "Ll"},
    {191, "Mm"},
    {193, "Nn \xD1\xF1"},
    {197, "Oo \xBA \xD3\xF3 \xD2\xF2 \xD4\xF4 \xD6\xF6 \xD5\xF5 \xD8\xF8 \x8C\x9C"},
    {214, "Pp"},
    {216, "Qq"},
    {218, "Rr"},
    {220, "Ss \x8A\x9A \xDF"},
    {225, "Tt"},
    {227, "\xDE\xFE"},  // Thorn
    {229, "\x99"},      // The trade-mark sign
    {230, "Uu \xDA\xFA \xD9\xF9 \xDB\xFB \xDC\xFC"},
    {240, "Vv"},
    {242, "Ww"},
    {244, "Xx"},
    {246, "Yy \xDD\xFD \x9F\xFF"},
    {252, "Zz \x8E\x9E"},
};

struct Weights {
  std::array<uint8_t, 256> primary{};    // The plain letter.
  std::array<uint8_t, 256> secondary{};  // The variant.
};

constexpr Weights MakeWeights() {
  Weights weights;
  for (auto [rank, bytes] : kSymbols) {
    for (unsigned char byte : bytes) weights.primary[byte] = weights.secondary[byte] = rank++;
  }
  for (const Letter& letter : kLetters) {
    uint8_t formRank = letter.rank;
    uint8_t nextRank = letter.rank;
    for (unsigned char byte : letter.forms) {
      if (byte == ' ') {
        formRank = nextRank;
        continue;
      }
      weights.primary[byte] = letter.rank;
      weights.secondary[byte] = formRank;
      ++nextRank;
    }
  }
  return weights;
}

constexpr Weights kWeights = MakeWeights();
constexpr unsigned char kSharpS = 0xDF;

constexpr bool IsLigature(unsigned char c) { return c == 0x8C || c == 0x9C || c == 0xC6 || c == 0xE6; }

// The two kinds of text that are compared. Reading never goes beyond the first NUL that it meets.
struct WholeText {
  const char* next;

  unsigned char Peek(size_t ahead = 0) const { return next[ahead]; }
  void Advance() { ++next; }
};

struct TextPrefix {
  const char* next;
  size_t left;

  unsigned char Peek(size_t ahead = 0) const { return ahead < left ? next[ahead] : 0; }
  void Advance() { ++next, --left; }
};

struct Difference {
  int primary;
  int secondary;
};

constexpr Difference Subtract(unsigned char a, unsigned char b) {
  return {kWeights.primary[a] - kWeights.primary[b], kWeights.secondary[a] - kWeights.secondary[b]};
}

// `text` stands on another form of the same letter as `other`. If `other` is two letters in one, moves
// `text` on to its second and sets `difference` to that of text minus `other`.
template <class Text>
bool MatchDoubleLetter(Text& text, unsigned char other, Difference& difference) {
  const unsigned char second = text.Peek(1);
  if (other == kSharpS && second == 's') {
    difference = {};
  } else if (IsLigature(other)) {
    difference = {Subtract(second, 'e').primary, Subtract(second, other).secondary};
  } else {
    return false;
  }
  text.Advance();
  return true;
}

// The difference between two forms of one letter.
template <class A, class B>
Difference CompareVariants(A& a, B& b) {
  Difference difference = Subtract(a.Peek(), b.Peek());
  if (difference.secondary == 0 || MatchDoubleLetter(a, b.Peek(), difference)) return difference;
  if (MatchDoubleLetter(b, a.Peek(), difference)) return {-difference.primary, -difference.secondary};
  return difference;
}

constexpr int Sign(int value) { return (value > 0) - (value < 0); }

template <class A, class B>
int Compare(A a, B b) {
  int firstAccent = 0;
  for (;;) {
    for (; a.Peek() == b.Peek(); a.Advance(), b.Advance()) {
      if (a.Peek() == 0) return Sign(firstAccent);
    }

    int primary = Subtract(a.Peek(), b.Peek()).primary;
    if (primary == 0 && firstAccent == 0 && a.Peek() != 0 && b.Peek() != 0) {
      const Difference variants = CompareVariants(a, b);
      primary = variants.primary;
      firstAccent = variants.secondary;
    }
    if (primary != 0) return Sign(primary);

    // A soft hyphen can match the end of the other text, which then stays where it is.
    if (a.Peek() != 0) a.Advance();
    if (b.Peek() != 0) b.Advance();
  }
}

// How many bytes the two have in common before the first NUL or the cut. Up to there nothing can differ, and
// Compare would only walk, so this takes eight bytes a step.
size_t SharedBytes(const char* a, const char* b, size_t size) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  size_t same = 0;
  for (; same + sizeof(uint64_t) <= size; same += sizeof(uint64_t)) {
    uint64_t wordA, wordB;
    std::memcpy(&wordA, a + same, sizeof wordA);
    std::memcpy(&wordB, b + same, sizeof wordB);
    // The lowest byte marked here is the first NUL of `a`; marks above it may be false.
    const uint64_t nulInA = (wordA - kOnes) & ~wordA & kHighBits;
    if (const uint64_t stop = (wordA ^ wordB) | nulInA; stop != 0) return same + std::countr_zero(stop) / 8;
  }
  while (same < size && a[same] == b[same] && a[same] != '\0') ++same;
  return same;
}

}  // namespace

int GlueCompare(const char* a, const char* b) { return Compare(WholeText{a}, WholeText{b}); }

// Compare looks only ahead, so starting it behind the shared bytes changes nothing. Most texts differ there
// in a letter, which decides at once.
int GlueCompareWithin(const char* a, const char* b, size_t size) {
  const size_t same = SharedBytes(a, b, size);
  if (same == size) return 0;
  const int primary = Subtract(a[same], b[same]).primary;
  if (primary != 0) return Sign(primary);
  return Compare(TextPrefix{a + same, size - same}, TextPrefix{b + same, size - same});
}

int StrCompare(const char* a, const char* b, SearchModeType mode) {
  switch (mode) {
    case kSearchPrefix: return Compare(WholeText{a}, TextPrefix{b, std::strlen(a)});
    case kSearchPlaceAfter: return 1;
    default: return GlueCompare(a, b);
  }
}
