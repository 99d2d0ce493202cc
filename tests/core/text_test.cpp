/*
 * Runs the in-place string functions and the bit helpers on small inputs and compares the exact
 * bytes they leave. InBuffer returns the whole buffer, so padding, the NUL and untouched '#' bytes
 * all show. After is the shorter form for functions that need no extra room, and returns the text
 * up to its first NUL.
 */
#include "vxtools/core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/core/bits.h"

namespace {

using namespace std::string_literals;

// What `change` makes of `text` in a heap block of just `size` bytes, where the sanitizer sees an overrun.
template <class Change, class... Args>
std::string InBuffer(size_t size, const std::string& text, Change change, Args... args) {
  std::vector<char> buffer(size, '#');
  // Copies the NUL as well, so the size must be at least the length of the text plus one.
  std::copy_n(text.c_str(), text.size() + 1, buffer.data());
  change(buffer.data(), args...);
  return {buffer.begin(), buffer.end()};
}

template <class Change, class... Args>
std::string After(const std::string& text, Change change, Args... args) {
  return InBuffer(text.size() + 1, text, change, args...).c_str();
}

TEST(Text, SearchesIgnoringCase) {
  const char* text = "An apple, an APPLE pie";
  EXPECT_EQ(StrIStr(text, "aPPle"), text + 3);
  // The first "apple" is followed by a comma, so the search has to resume after a partial match.
  EXPECT_EQ(StrIStr(text, "apple pie"), text + 13);
  EXPECT_EQ(StrIStr(text, "pies"), nullptr);
  // An empty search text is not found by StrIStr, while MidStrCompare, which takes it first, finds
  // it at the start.
  EXPECT_EQ(StrIStr(text, ""), nullptr);
  EXPECT_EQ(StrIStr(nullptr, "a"), nullptr);
  // Case is ignored for ASCII letters, not for accented ones.
  EXPECT_EQ(StrIStr("\xC9", "\xE9"), nullptr);
  EXPECT_EQ(MidStrCompare("PIE", text), text + 19);
  EXPECT_EQ(MidStrCompare("", text), text);
  EXPECT_EQ(MidStrCompare("a", ""), nullptr);
}

TEST(Text, ConvertsLineEnds) {
  EXPECT_EQ(After("a\r\nb\n\r\r\n", ConvertCRLFToCR), "a\rb\n\r\r");
  EXPECT_EQ(After("a\r\nb", ConvertCRLFToSpaces), "a  b");
  // Four characters, two added line feeds and the NUL fill the seven bytes exactly. With six
  // bytes, as below, the function refuses and changes nothing.
  EXPECT_EQ(InBuffer(7, "\ra\rb", ConvertCRToCRLF, 7), "\r\na\r\nb\0"s);
  EXPECT_EQ(CountLineBreaks("a\r\nb\n\r"), 2);
  EXPECT_EQ(CountLineBreaks(nullptr), 0);

  char noRoomForTheNul[6] = "\ra\rb";
  EXPECT_FALSE(ConvertCRToCRLF(noRoomForTheNul, sizeof noRoomForTheNul));
  EXPECT_STREQ(noRoomForTheNul, "\ra\rb");

  const Util::TString original = "a\r\nb";
  Util::TString copy = original;
  StringConvertCRAndLFToSpaces(copy);
  EXPECT_STREQ(copy.c_str(), "a  b");
  // Converting the copy must not reach the string it was copied from.
  EXPECT_STREQ(original.c_str(), "a\r\nb");
}

TEST(Text, WalksLines) {
  char text[] = "one\r\n\r\nth\nree";
  std::vector<std::string> lines;
  char line[8];
  // GetFirstLine returns where the next line starts, and the walk ends at the NUL. Only CR and LF
  // together end a line, so "th\nree" stays whole.
  for (char* rest = text; *rest; lines.push_back(line)) rest = GetFirstLine(rest, line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "th\nree"}));
}

TEST(Text, Cleans) {
  EXPECT_EQ(After("1,234,", ReplaceChar, ',', '.'), "1.234.");
  EXPECT_EQ(After(",1,,234", StripChars, ','), "1234");
  EXPECT_EQ(After("(555) 01-\xB2", StripNonNumeric), "55501");
  EXPECT_EQ(After("a1-2b3", TrimStr, 4), "123");
  // The number is how many digits to collect. After two it stops without ending the string, so
  // "12" overwrites "a1" and "-2b3" remains. Above, just three of four are found and the text is
  // ended after them.
  EXPECT_EQ(After("a1-2b3", TrimStr, 2), "12-2b3");
  EXPECT_EQ(After(" a\xA0 \t\r\n", TrimEndOfStrInPlace), " a\xA0");
  EXPECT_EQ(After("\t a b ", TrimStrInPlace, -1), "a b");
  // The limit counts from the first character that is not blank, and the cut end is not trimmed
  // again.
  EXPECT_EQ(After("\t a b ", TrimStrInPlace, 2), "a ");
  EXPECT_EQ(After("  ", TrimStrInPlace, -1), "");
  // The bytes up to the given size are cleared as well: "01" is followed by four NULs. An empty
  // string is left without that padding.
  EXPECT_EQ(InBuffer(7, "0100", StrRStrip, '0', 6), "01\0\0\0\0#"s);
  EXPECT_EQ(InBuffer(3, "", StrRStrip, '0', 3), "\0##"s);
}

TEST(Text, DoublesCharacters) {
  EXPECT_EQ(InBuffer(10, "'a'b'", DoubleStrChar, '\'', 9, false), "''a''b''\0#"s);
  // The limit leaves out the NUL, so 6 needs seven bytes. The text would grow to seven characters
  // and loses its last.
  EXPECT_EQ(InBuffer(7, "a&b&c", DoubleStrChar, '&', 6, false), "a&&b&&\0"s);
  EXPECT_EQ(After("a&bcd", DoubleStrChar, '&', -1, false), "a&&bc");
  // A limit below the text's own length, or -1, counts as that length: five characters stay five.
  EXPECT_EQ(After("a&bcd", DoubleStrChar, '&', 2, false), "a&&bc");
  // With the flag set both cases match, and the character is doubled as found.
  EXPECT_EQ(InBuffer(6, "xAa", DoubleStrChar, 'a', 5, true), "xAAaa\0"s);
}

TEST(Text, Cuts) {
  EXPECT_EQ(After("abcdefgh", TruncStr, 6, true), "abc...");
  EXPECT_EQ(After("abcdefgh", TruncStr, 6, false), "abcdef");
  // With no room for text before the dots, the text is simply cut.
  EXPECT_EQ(After("abcdefgh", TruncStr, 3, true), "abc");
  EXPECT_EQ(After("abcdef", TruncStr, 6, true), "abcdef");
  // This size includes the NUL: two letters, three dots and the NUL make six. If not even the dots
  // fit, as with 3, the result is empty.
  EXPECT_EQ(InBuffer(6, "", StrGetEllipsizedPrefix, "abcdef", 6), "ab...\0"s);
  EXPECT_EQ(InBuffer(6, "", StrGetEllipsizedPrefix, "abcde", 6), "abcde\0"s);
  EXPECT_EQ(InBuffer(3, "x", StrGetEllipsizedPrefix, "abc", 3)[0], '\0');
  // Pads to the limit and adds a NUL, so the target needs one byte more than the limit. With -1
  // there is neither limit nor padding.
  EXPECT_EQ(InBuffer(6, "", StrNCpy2EndChar, "ab:cd", ':', 4), "ab\0\0\0#"s);
  EXPECT_EQ(InBuffer(4, "", StrNCpy2EndChar, "abcd", ':', 3), "abc\0"s);
  EXPECT_EQ(InBuffer(4, "", StrNCpy2EndChar, "ab:cd", ':', -1), "ab\0#"s);

  char unended[] = {'a', 'b', 'c'};
  // Returns 1 when it had to overwrite the last byte, 0 when the string was already ended.
  EXPECT_EQ(EndString(unended, 3), 1);
  EXPECT_EQ(EndString(unended, 3), 0);
  EXPECT_STREQ(unended, "ab");
}

TEST(Text, NumbersNames) {
  const struct {
    const char* name;
    // The maximum leaves out the NUL: "Invoice{2}" has ten characters and fits 10, not 9. A number
    // in braces is replaced along with whatever follows it, but one equal to n is kept and a
    // second is appended. Braces without a number count as part of the name.
    int max, n;
    const char* result;  // Null when it does not fit.
  } cases[] = {
      {"Invoice", 10, 2, "Invoice{2}"},    {"Invoice", 9, 2, nullptr},
      {"Invoice{3}", 10, 4, "Invoice{4}"}, {"Invoice{9}", 10, 10, nullptr},
      {"A{3} copy", 40, 4, "A{4}"},        {"A{3}", 40, 3, "A{3}{3}"},
      {"A{x}", 40, 2, "A{x}{2}"},          {"A{}", 40, 2, "A{}{2}"},
      {"A{x}{2}", 40, 3, "A{x}{3}"},       {"A}{1", 40, 2, "A}{1{2}"},
      {"A{99999999999}", 40, 2, "A{2}"},
  };
  for (const auto& [name, max, n, result] : cases) {
    char buffer[41];
    Util::CopyText(buffer, name);
    EXPECT_EQ(ResolveName(buffer, max, n), result != nullptr) << name;
    EXPECT_STREQ(buffer, result ? result : name);
  }
}

TEST(Text, Classifies) {
  EXPECT_TRUE(IsNumeric("123", 3) && IsNumeric("", 0));
  // The length given must be that of the whole string.
  EXPECT_FALSE(IsNumeric("123", 2) || IsNumeric("1.3", 3));
  EXPECT_TRUE(IsPureAlpha("a-b!") && !IsPureAlpha("a1"));
  EXPECT_TRUE(IsVowel('e') && IsVowel('U'));
  EXPECT_FALSE(IsVowel('y') || IsVowel('\0') || IsVowel('\xE9'));
}

TEST(Bits, FieldsAndPositions) {
  EXPECT_EQ(GetLongBitField(0xABCD, 4, 4), 0xCu);
  EXPECT_EQ(GetLongBitField(0xABCD, 32, 0), 0u);
  // The arguments are width and shift, both taken modulo 32. So 36 and 40 mean four bits from bit
  // 8, and the width of 32 above becomes 0.
  EXPECT_EQ(GetLongBitField(0xABCD, 36, 40), 0xBu);

  uint32_t word = 0x0F0F;
  // Bits of the value beyond the width are dropped: 0x1A goes in as 0xA.
  SetLongBitField(&word, 4, 4, 0x1A);
  EXPECT_EQ(word, 0x0FAFu);
  SetLongBitField(&word, 20, 12, -1);
  EXPECT_EQ(word, 0xFFFFFFAFu);

  uint16_t flags = 0x0F;
  EXPECT_EQ(SetWordBit(&flags, 0x18, true), 0x1F);
  EXPECT_EQ(SetWordBit(&flags, 0x03, false), 0x1C);

  // Gives the lowest set bit, counted from 1. In 12, binary 1100, that is the third, and 0 means
  // none is set.
  for (auto [value, place] : {std::pair{0, 0}, {12, 3}, {INT32_MIN, 32}})
    EXPECT_EQ(GetLongBitPos(value), place);
  // Rounds up to a power of two, with 1 as the least result. 10000 gives 8192, not 16384, so there
  // is an upper limit too.
  for (auto [n, power] : {std::pair{-5, 1}, {3, 4}, {4, 4}, {10000, 8192}}) EXPECT_EQ(PowerOfTwo(n), power);
  EXPECT_EQ(After("abcd", SwapBytes, 3), "cbad");
  EXPECT_EQ(After("abcd", SwapBytes, -1), "abcd");
}

}  // namespace
