/*
 * Checks how records held in plain memory become stored bytes and come back. A definition string
 * is measured first and then walked to reverse its numbers in place, while single bytes and
 * padding stay put. FlipStringInfo ties such a string to its expected size, and the flip string
 * buffers use it on the caller's own memory. Stored and Load play the database: they ask for an
 * area, use it and release it, and the release restores or converts the memory. The disk buffer
 * test depends on a pool that outlives its users, so it empties that pool before counting blocks.
 */
#include "vxtools/records/buffers/plain_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "records/buffers/stored_bytes.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/disk_buffers.h"

namespace {

using namespace std::string_literals;

TEST(FlipString, MeasuresDefinitions) {
  // Sizes include padding to even offsets. "BSB" is 1 byte, 1 pad, 2, 1 and a final pad, so 6; in
  // "B{{B}[2]S}[2]" each inner {B} fills 2 bytes, which gives 2 + 2 * (4 + 2) = 14. A subscript of
  // 0 counts as one item. Measuring stops at a stray brace or unknown letter and keeps the size so
  // far, while an empty group, a bad subscript or a total beyond 16 bits signed, such as 4096 * 8
  // = 32768, gives 0.
  const std::pair<const char*, int> cases[] = {
      {"s", 2},       {"l", 4},       {"BS", 4},          {"SB", 4},        {"BB", 2},
      {"B", 2},       {"BSB", 6},     {"B[3]S", 6},       {"{SB}[2]L", 12}, {"L[2][3]", 24},
      {"S[2+3]", 10}, {"S[0]", 2},    {"BC[2]BS", 6},     {"b, c ,x", 10},  {"B{{B}[2]S}[2]", 14},
      {"eftd", 20},   {"SS}L", 4},    {"S?L", 2},         {"S[3,L", 10},    {"S{}L", 0},
      {"S[5-1]", 0},  {"D[4096]", 0}, {"B[300][300]", 0}, {"", 0}};
  Support::EventRecorder log;
  for (const auto& [definition, size] : cases) {
    EXPECT_EQ(StructureDefinitionStringSize(definition), size) << definition;
  }
  // The recorder has seen the whole table, so exactly one event means that the other malformed or
  // oversized definitions are turned down silently.
  EXPECT_EQ(log.Texts(), std::vector{"Illegal token in array subscript: '-'"s});

  const char* cursor = "[2][1+2]S";
  // Consecutive subscripts multiply and a plus sign adds inside one: 2 * (1 + 2) = 6. The cursor
  // is moved past them, so a caller can go on with the next letter.
  EXPECT_EQ(GetArraySubscript(&cursor), 6);
  EXPECT_STREQ(cursor, "S");
}

TEST(FlipString, ReversesNumbersAndLeavesBytesAndPads) {
  const std::pair<const char*, std::string> cases[] = {
      {"BBS", "abdc"},       {"C[3]L", "abcdhgfe"},         {"{SL}[2]", "bafedchglkji"},
      {"BC[2]BS", "abcdfe"}, {"BDX", "abjihgfedcrqponmlk"}, {"B{B{S}}[2]", "abcdfeghji"}};
  for (const auto& [definition, flipped] : cases) {
    std::string data = "abcdefghijklmnopqr"s.substr(0, flipped.size());
    // The result points just behind the converted bytes, which lets consecutive structures be
    // converted one after the other.
    EXPECT_EQ(SwapStructure(data.data(), data.size(), definition, true), data.data() + data.size());
    EXPECT_EQ(data, flipped) << definition;
  }
}

// Where a structure has numbers, a definition lays it out as the compiler does with 2-byte packing.
#pragma pack(push, 2)
struct Mixed {
  char b;
  int16_t s;
  // These three bytes end at offset 7, so one pad byte follows and l starts at 8. With d at 12 the
  // size is 20.
  char c[3];
  int32_t l;
  double d;
};
struct Nested {
  char b;
  // Three bytes of content are padded to 4, so the two elements start at 2 and 6 and f lands at
  // 10, an offset that 4-byte alignment would not allow.
  struct {
    int16_t s;
    char c;
  } sub[2];
  float f;
};
struct Grid {
  int16_t s[2][3];
  char c, d;
  uint32_t t;
};
#pragma pack(pop)

TEST(FlipString, LaysOutNumbersAsTwoBytePackingDoes) {
  struct Case {
    const char* definition;
    size_t size;
    std::vector<std::pair<size_t, size_t>> numbers;  // Offset and width.
  };
  const Case cases[] = {
      {"BSC[3]LD",
       sizeof(Mixed),
       {{offsetof(Mixed, s), 2}, {offsetof(Mixed, l), 4}, {offsetof(Mixed, d), 8}}},
      {"B{SC}[2]F",
       sizeof(Nested),
       {{offsetof(Nested, sub[0].s), 2}, {offsetof(Nested, sub[1].s), 2}, {offsetof(Nested, f), 4}}},
      {"S[2][3]CCT", sizeof(Grid), {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {offsetof(Grid, t), 4}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(size_t(StructureDefinitionStringSize(c.definition)), c.size) << c.definition;
    std::string data(c.size, '\0'), expected;
    // Every byte gets a different letter, so a moved pad byte or a number reversed at the wrong
    // offset shows up in the comparison.
    std::iota(data.begin(), data.end(), 'a');
    expected = data;
    for (const auto& [offset, width] : c.numbers) std::reverse(&expected[offset], &expected[offset + width]);
    SwapStructure(data.data(), int32_t(c.size), c.definition, true);
    EXPECT_EQ(data, expected) << c.definition;
  }
}

TEST(FlipString, AWrongSizeIsLoggedAndConvertsNothing) {
  Support::EventRecorder log;
  std::string data = "abcdefgh";
  // "S" measures 2, not 4. The mismatch is logged on construction, and later conversions through
  // this object return the start pointer without advancing.
  const FlipStringInfo wrong("S", 4);
  EXPECT_TRUE(log.Has("Internal Error: Flip string error."));
  EXPECT_EQ(wrong.SwapArray(data.data(), 2, true), data.data());
  EXPECT_TRUE(log.HasFailedCheck("structSize == StructureDefinitionStringSize (pStructDef)"));
  SwapStructureArray(data.data(), 8, 0, "S", true);
  EXPECT_TRUE(log.HasFailedCheck("numItems > 0"));
  // The empty group spoils the whole definition. Had the leading L been converted, the data would
  // now start with "dcba".
  SwapStructure(data.data(), 0, "L{}", true);
  EXPECT_TRUE(log.HasFailedCheck("subStructSize != 0"));
  EXPECT_EQ(data, "abcdefgh");
}

TEST(FlipStringBuffers, FlipInPlaceAndRestoreTheCallersMemory) {
  const FlipStringInfo info("BS", 4);
  std::string data = "a.bcd.ef";
  // The array buffer works on data itself: while its area is lent out, "bc" and "ef" stand
  // reversed there. The second, unflipped store proves that the release turned them back.
  FlipStringArrayBuffer array(data.data(), 2, info);
  EXPECT_EQ(Stored(array, true), "a.cbd.fe");
  EXPECT_EQ(Stored(array), "a.bcd.ef");

  FlipStringRecordBuffer one(data.data(), info);
  EXPECT_TRUE(Load(one, "", true));
  EXPECT_EQ(data, "a.bcd.ef") << "a failed read converts nothing";
  // Five bytes are offered, but the record has room for 4, so "w.xy" arrives and its last two
  // bytes are swapped. The second record in data stays as it was.
  EXPECT_TRUE(Load(one, "w.xyz", true));
  EXPECT_EQ(data, "w.yxd.ef");
  EXPECT_EQ(one.GetExtractedSize(), 4);

  FlipStringArrayBuffer none(data.data(), 0, info);
  EXPECT_EQ(Stored(none, true), "");
  // 16385 * 4 = 65540 does not fit the 16-bit size, and its low 16 bits alone would read as a
  // plausible 4. The request is refused before any record is flipped.
  FlipStringArrayBuffer tooMany(data.data(), 16385, info);
  EXPECT_EQ(Stored(tooMany, true), kRefused);
  EXPECT_EQ(data, "w.yxd.ef");
}

TEST(StringRecordBuffer, StoresLineEndsAsCarriageReturnsOnlyWhenFlipping) {
  for (auto [mode, original] : {std::pair{kLinesEndWithLF, "a\nb"}, {kLinesEndWithCRLF, "a\r\nb"}}) {
    char text[8];
    strcpy(text, original);
    StringRecordBuffer buffer(text, sizeof text, mode);
    // Both line end styles share one stored form, so the two characters of a CRLF shrink to one.
    // The terminator is stored too.
    EXPECT_EQ(Stored(buffer, true), "a\rb\0"s);
    EXPECT_EQ(Stored(buffer), std::string(original) + '\0');

    EXPECT_TRUE(Load(buffer, "a\rb\0"s, true));
    EXPECT_STREQ(text, original);
    // The extracted size describes the text in memory after expansion, terminator included: 4 for
    // LF and 5 for CRLF, though 4 bytes were read in both cases.
    EXPECT_EQ(buffer.GetExtractedSize(), int(strlen(original)) + 1);
    EXPECT_TRUE(Load(buffer, "", true));
    EXPECT_STREQ(text, original);
  }
}

TEST(StringRecordBuffer, KeepsWhatItReadsWithinItsRoom) {
  char text[6] = "?????";
  StringRecordBuffer buffer(text, sizeof text, kLinesEndWithCRLF);
  Load(buffer, "ab");
  EXPECT_STREQ(text, "ab");
  Load(buffer, "abcdefgh");
  EXPECT_STREQ(text, "abcde");
  // Expanding both carriage returns would take 7 bytes with the terminator, and text has 6, so
  // they are left as they were stored.
  EXPECT_TRUE(Load(buffer, "a\rb\r\0"s, true));
  EXPECT_STREQ(text, "a\rb\r");
}

TEST(NoFlipRecordBuffer, NeverStoresMoreThanItsRoom) {
  Support::EventRecorder log;
  char data[] = {'a', 'b', 'c'};
  NoFlipRecordBuffer buffer(data, sizeof data);
  buffer.SetBufSize(4);
  EXPECT_TRUE(log.HasFailedCheck("newBufSize <= m_realBufSize"));
  EXPECT_EQ(Stored(buffer), kRefused);
  // A smaller size limits what is written, but reading still offers the real room, which is why 3
  // bytes can be delivered below.
  buffer.SetBufSize(2);
  EXPECT_EQ(Stored(buffer, true), "ab");
  EXPECT_EQ(Deliver(buffer, "wxyz"), 3);
}

TEST(DiskBuffers, ComeBackLastInFirstOutUntilThePoolIsFreed) {
  DiskIOTermMod();
  const size_t blocks = Util::GetMemoryManager().LiveBlockCount();
  char *a = AcquireDiskBuffer(), *b = AcquireDiskBuffer();
  // A null pointer may be released and adds nothing to the pool. Since b goes back after a, b is
  // handed out first.
  for (char* buffer : {a, b, static_cast<char*>(nullptr)}) ReleaseDiskBuffer(buffer);
  {
    const DiskBuffer first, second, third;
    EXPECT_EQ(first.Get(), b);
    EXPECT_EQ(second.Get(), a);
    // Two buffers came from the pool and the third had to be allocated, so three blocks are live.
    // The scope must end before the pool is freed, because its destructors give the buffers back.
    EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount(), blocks + 3);
  }
  DiskIOTermMod();
  EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount(), blocks);

  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  // The pool is empty at this point, so acquiring has to allocate. With a pooled buffer left over,
  // the failure would not be reached.
  Support::FailingAllocations noMemory;
  EXPECT_NE(Support::ExitCodeOf(AcquireDiskBuffer), Support::kDidNotExit);
  EXPECT_TRUE(log.HasFailedCheck("pRet"));
}

}  // namespace
