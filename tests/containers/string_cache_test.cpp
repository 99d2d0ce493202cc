/*
 * Tests a cache that packs zero-terminated strings into one block and names them by their offsets.
 * Since an edit moves what follows it, ids are valid only until an earlier string changes its
 * size. The tests cover editing, growing, refusals, copying out, iterating and the release of the
 * block.
 */
#include "vxtools/containers/string_cache.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/recorders.h"
#include "vxtools/core/module_state.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> Strings(const UStringCache& cache) {
  std::vector<std::string> strings;
  UStringCacheIterator it(&cache);
  // An empty string does not end the walk, only a null pointer does. The texts are copied, as
  // later edits may move them.
  for (const char* text = it.FirstPtr(); text; text = it.NextPtr()) strings.emplace_back(text);
  return strings;
}

TEST(UStringCache, IdsAreOffsetsThatShiftWithEdits) {
  UStringCache cache;
  EXPECT_EQ(cache.Add("abc"), USTRINGID_NULL);
  ASSERT_TRUE(cache.Alloc(0));
  EXPECT_FALSE(cache.Alloc(8));

  // "abc" takes 4 bytes, so "de" starts at 4 until the empty string pushes it to 5. An insert past
  // the end appends, here at 8.
  EXPECT_THAT((std::vector{cache.Add("abc"), cache.Add("de"), cache.Insert(4, ""), cache.Insert(99, "z")}),
              ElementsAre(0, 4, 4, 8));
  const UStringCache copy = cache;
  EXPECT_EQ(cache.Replace(0, "abcdef"), 0u);
  // The longer first string has moved "de" from 5 to 8. Replacing it with "d" leaves 7 + 1 + 2 + 2
  // = 12 bytes.
  EXPECT_EQ(cache.Replace(8, "d"), 8u);
  EXPECT_THAT(Strings(cache), ElementsAre("abcdef", "", "d", "z"));
  EXPECT_EQ(cache.GetStringCount(), 4u);
  EXPECT_EQ(cache.GetBufSize(), 12u);

  cache.Zap();
  EXPECT_EQ(cache.Add("again"), 0u);
  cache.Free();
  EXPECT_FALSE(cache.Allocated());
  EXPECT_THAT(Strings(copy), ElementsAre("abc", "", "de", "z"));
}

TEST(UStringCache, TakesItsOwnStringsWhileItGrows) {
  UStringCache cache(2);
  cache.Add("first");
  for (int i = 0; i < 300; ++i) {
    // The source lies in the block that may move as it grows, so the cache must not read it
    // through a stale pointer.
    cache.Add(cache.GetPtr(0));
    // "first" takes 6 bytes, so this is the second string, and the insert shifts it while it is
    // being copied.
    cache.Insert(0, cache.GetPtr(6));
  }
  EXPECT_EQ(Strings(cache), std::vector<std::string>(601, "first"));
}

TEST(UStringCache, RefusesWhatItCannotStoreAndLosesNothing) {
  UStringCache cache(4);
  cache.Add("abc");
  const Support::EventRecorder log;
  EXPECT_EQ(cache.Add(std::string(32767, 'x').c_str()), USTRINGID_NULL);
  // In 16 bits this length would be 0, so it has to be refused before it is narrowed.
  EXPECT_EQ(cache.Insert(0, std::string(65536, 'x').c_str()), USTRINGID_NULL);
  EXPECT_EQ(cache.UVarSizeCache::Add("x", -1), USTRINGID_NULL);
  // The four bytes of "abc" are in use, so 4 is the first offset without a string.
  EXPECT_EQ(cache.Replace(4, "x"), USTRINGID_NULL);
  EXPECT_TRUE(log.HasFailedCheck("stringToReplace < m_totUsed"));
  {
    const Support::FailingAllocations noMemory;
    // The 4 bytes asked for are full, so each of these edits needs memory.
    EXPECT_THAT((std::vector{cache.Add("d"), cache.Insert(0, "d"), cache.Replace(0, "abcd")}),
                testing::Each(USTRINGID_NULL));
  }
  EXPECT_THAT(Strings(cache), ElementsAre("abc"));
  EXPECT_EQ(cache.GetStringCount(), 1u);
  EXPECT_EQ(cache.Add(std::string(32766, 'x').c_str()), 4u);
}

TEST(UStringCache, CopiesOutWithinTheRoomGiven) {
  UStringCache cache(16);
  cache.Add("a");
  cache.Add("bcdef");
  char buf[] = "########";
  // Takes two bytes from offset 3 and adds no terminator, so the rest of buf keeps its marks.
  cache.Copy(buf, 2, 3);
  EXPECT_STREQ(buf, "cd######");
  // The cache holds 2 + 6 = 8 bytes; with room for 7 the result is an empty string, not a part.
  cache.CopyBuffer(buf, 7);
  EXPECT_STREQ(buf, "");
  cache.CopyBuffer(buf, 8);
  EXPECT_STREQ(buf + 2, "bcdef");

  UStringCacheIterator it(&cache);
  EXPECT_EQ(it.FirstID(), 0u);
  // Unlike CopyBuffer, this cuts the text to fit: two letters and the terminator.
  EXPECT_TRUE(it.NextCopy(buf, 3));
  EXPECT_STREQ(buf, "bc");
  EXPECT_EQ(it.ThisID(), 2u);
  EXPECT_FALSE(it.NextCopy(buf, 3));
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(it.NextID(), USTRINGID_NULL);
  cache.Add("late");
  // The finished iterator stands at offset 8, where the new string is added, so it sees that
  // string.
  EXPECT_STREQ(it.ThisPtr(), "late");
}

TEST(UStringCache, LeavesItsBlockToAnExitingProcess) {
  auto& memory = Util::GetMemoryManager();
  // Ends with false, so the flag does not stay set for later tests.
  for (const bool exiting : {true, false}) {
    SetToolsExiting(exiting);
    char* block = nullptr;
    {
      UStringCache cache(8);
      block = cache.GetPtr(cache.Add("x"));
    }
    EXPECT_EQ(memory.IsValidBlock(block, 1), exiting);
    // The destructor left the block alone, so it has to be freed here.
    if (exiting) memory.Free(block);
  }
}

}  // namespace
