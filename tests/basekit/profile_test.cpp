/*
 * Checks that profile files are read leniently, that a write leaves the other lines byte for byte
 * as they were, and that processes writing at once lose no value.
 */
#include "vxbasekit/profile.h"

#include <gtest/gtest.h>

#include <list>

#include "support/child_process.h"
#include "support/folders.h"
#include "vxbasekit/config_values.h"

namespace {

TEST(ProfileTest, ReadsValuesAsPeopleWriteThem) {
  Support::WriteFile("a.ini",
                     "Stray=1\n[ Prefs ]\r\n;Name=comment\n name = \" Ann \" \nName=second\nEmpty=\n"
                     "Minus=-5 apples\nHex=0x1F\nWord=many\n[Other]\nOnly=7");
  // Names match in any case, the quotes keep the blanks inside them, and the first of two equal
  // keys counts.
  EXPECT_EQ(Util::ReadProfileValue("PREFS", "Name", "a.ini"), " Ann ");
  // Text without a number reads as 0, while an empty value, a key of another section or one before
  // any section gives the default 99.
  const std::pair<const char*, int32_t> numbers[] = {{"Minus", -5}, {"Hex", 31},  {"Word", 0},
                                                     {"Empty", 99}, {"Only", 99}, {"Stray", 99}};
  for (const auto& [key, value] : numbers)
    EXPECT_EQ(_UtilGetPrivateProfileInt("Prefs", key, 99, "a.ini"), value) << key;

  char text[4];
  // Three characters and the null fill the buffer; the result counts the characters without the
  // null.
  EXPECT_EQ(_UtilGetPrivateProfileString("Prefs", "Missing", "default", text, sizeof text, "a.ini"), 3u);
  EXPECT_STREQ(text, "def");
}

TEST(ProfileTest, AWriteTouchesOnlyItsOwnLines) {
  Support::WriteFile("a.ini", "; kept\n[A]\nx=1\ny=2\n\n[Gone]\nz=3\n[B]\nlast=4");
  EXPECT_TRUE(_UtilWritePrivateProfileString("a", "x", " padded", "a.ini"));
  // A null value removes the key, a null key the whole section.
  EXPECT_TRUE(_UtilWritePrivateProfileString("A", "y", nullptr, "a.ini"));
  EXPECT_TRUE(_UtilWritePrivateProfileString("Gone", nullptr, nullptr, "a.ini"));
  EXPECT_TRUE(_UtilWritePrivateProfileString("B", "next", "5", "a.ini"));
  EXPECT_TRUE(_UtilWritePrivateProfileString("C", "new", "6", "a.ini"));
  // Written as it stands, this value would start a second [A] section.
  EXPECT_FALSE(_UtilWritePrivateProfileString("C", "new", "7\n[A]", "a.ini"));
  EXPECT_EQ(Support::ReadFile("a.ini"),
            "; kept\n[A]\nx=\" padded\"\r\n\n[B]\nlast=4\r\nnext=5\r\n[C]\r\nnew=6\r\n");
}

TEST(ProfileTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 3, kKeys = 15;
  const auto key = [](int writer, int n) { return std::to_string(writer * 100 + n); };
  std::list<Support::ChildProcess> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&](const Support::Channel&) {
      for (int n = 0; n < kKeys; ++n) EXPECT_TRUE(FileSystem::DCE::SetValue("Shared", key(writer, n), "on"));
    });
  }
  for (auto& writer : writers) EXPECT_EQ(writer.Wait(), 0);

  std::string value;
  // Number 31 stands for writer 2 and its key 1, "201".
  for (int i = 0; i < kWriters * kKeys; ++i) {
    EXPECT_TRUE(FileSystem::DCE::GetValue2("Shared", key(i / kKeys, i % kKeys), value));
  }
}

}  // namespace
