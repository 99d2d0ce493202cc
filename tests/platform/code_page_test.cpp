/*
 * Checks the conversion between Windows-1252 bytes and UTF-8, with iconv as the outside reference,
 * then the fallback for bad input and the case rules.
 */
#include "vxplatform/text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

TEST(CodePageTest, EveryByteRoundTripsAndAgreesWithIconv) {
  const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  for (int value = 0; value < 256; ++value) {
    std::string byte(1, static_cast<char>(value));
    EXPECT_EQ(Platform::FromUtf8(Platform::ToUtf8(byte)), byte);

    char utf8[4];
    char *in = byte.data(), *out = utf8;
    size_t inLeft = 1, outLeft = sizeof utf8;
    // A byte that iconv leaves undefined makes it return -1, and then the round trip is the only
    // check.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == 0) {
      EXPECT_EQ(Platform::ToUtf8(byte), std::string(utf8, out));
    }
  }
  iconv_close(converter);
}

TEST(CodePageTest, WhatCannotBeConvertedBecomesAQuestionMark) {
  // A sequence, whether unmappable, overlong, stray or cut off, gives one mark, not one for each
  // byte.
  EXPECT_EQ(Platform::FromUtf8("a\xE4\xB8\xAD|\xC0\xAF|\x80|\xE2\x82"), "a?|?|?|?");
}

TEST(CodePageTest, CaseCoversAccentedLettersButNotTheSignsBetweenThem) {
  EXPECT_EQ(Platform::ToUpper("z\xE9\xF7\xDF\xFF\x9C"), "Z\xC9\xF7\xDF\x9F\x8C");
  EXPECT_TRUE(Platform::EqualIgnoringCase("Caf\xC9", "cAF\xE9"));
  EXPECT_EQ(Platform::CompareIgnoringCase("z", "\xE9"), -1);
}

}  // namespace
