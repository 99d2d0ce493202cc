/*
 * Joins texts into a new block or a caller's buffer and compares the exact bytes, closing NULs
 * included. The argument list must end in nullptr, and a block that is handed out belongs to the
 * caller, so Take frees it.
 */
#include "vxtools/core/joined_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recorders.h"

namespace {

using namespace std::string_literals;

// The whole of a block, which is freed.
std::string Take(void* block) {
  const Util::Block<char> owner(static_cast<char*>(block));
  return {owner.get(), Util::GetMemoryManager().BlockSize(block)};
}

TEST(JoinedText, TheTwoFormsTreatEmptyTextsDifferently) {
  int16_t length = 0;
  // The empty text is counted but its comma is not written: 2 + 1 + 3 gives 6, and one more byte
  // for the NUL makes a block of 7.
  EXPECT_EQ(Take(CatStrings(&length, ',', "a", "", "bc", nullptr)), "a,bc,\0\0"s);
  EXPECT_EQ(length, 6);
  EXPECT_EQ(Take(CatStrings(nullptr, 0, "a", "", "bc", nullptr)), "a\0\0bc\0\0"s);

  void* block = nullptr;
  EXPECT_EQ(CatStringsToBuffer(&block, 0, ',', "a", "", "bc", nullptr), 6);
  EXPECT_EQ(Take(block), "a,,bc,\0"s);
}

TEST(JoinedText, WritesNothingThatDoesNotFit) {
  Support::EventRecorder log;
  char buffer[5] = "####";
  void* target = buffer;
  CatStringsToBuffer(&target, 4, ',', "abc", nullptr);
  EXPECT_STREQ(buffer, "####");
  EXPECT_TRUE(log.HasFailedCheck("inBufLen >= bufSize + 1"));
  CatStringsToBuffer(&target, 5, ',', "abc", nullptr);
  EXPECT_STREQ(buffer, "abc,");

  // With its separator this makes 32767, the most an int16_t holds. An empty text more is refused
  // where a length is returned, but not where none is asked for.
  const std::string longest(32766, 'x');
  int16_t length = 0;
  EXPECT_EQ(Take(CatStrings(&length, ',', longest.c_str(), nullptr)).size(), 32768u);
  EXPECT_EQ(CatStrings(&length, ',', longest.c_str(), "", nullptr), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Take(CatStrings(nullptr, ',', longest.c_str(), "", nullptr)).size(), 32769u);

  target = nullptr;
  EXPECT_EQ(CatStringsToBuffer(&target, 0, ',', longest.c_str(), "", nullptr), 0);
  Support::FailingAllocations failing;
  EXPECT_EQ(CatStringsToBuffer(&target, 0, ',', "a", nullptr), 0);
  EXPECT_EQ(target, nullptr);
}

}  // namespace
