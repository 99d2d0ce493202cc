/*
 * Checks the stored bytes of string lists, the lookup by id through the resource manager, and the
 * lookup in data that ends too early.
 */
#include "vxbasekit/resources.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(ResourcesTest, AStringListHasItsStoredFormAndTheFirstOfTwoEntriesCounts) {
  const HMODULE module = Platform::CreateModule("texts");
  Util::AddStringList(module, 2000, {{0x0107, "ab"}, {3, "c"}, {3, "d"}});

  Util::Resource raw;
  const auto& manager = Util::GetResourceManager();
  ASSERT_TRUE(manager.Load(module, MAKEINTRESOURCEA(2000), MAKEINTRESOURCEA(319), raw).Succeeded());
  // Each entry is a 16-bit id, low byte first, then the text with its null, padded to an even
  // length; 0xFFFF ends the list. Hence 0xFFFF is never found as an id below.
  EXPECT_EQ(std::string_view(static_cast<char*>(raw.GetData()), raw.GetSize()),
            "\7\1ab\0\0\3\0c\0\3\0d\0\xFF\xFF"sv);

  Util::TString text;
  EXPECT_TRUE(manager.LoadString(module, 2000, 3, text).Succeeded());
  EXPECT_EQ(text, "c");
  EXPECT_TRUE(manager.LoadString(module, 2000, 0xFFFF, text).Failed());
  EXPECT_TRUE(text.IsEmpty());
  Platform::DestroyModule(module);
  EXPECT_TRUE(manager.LoadString(module, 2000, 3, text).Failed());
}

TEST(ResourcesTest, ACutListYieldsOnlyItsWholeEntries) {
  const auto whole = "\1\0ab\0\0\2\0cd\0"sv;
  for (size_t size = 0; size < whole.size(); ++size) {
    const std::vector<BYTE> cut(whole.begin(), whole.begin() + size);
    // Entry 1 is whole after five bytes, its padding not needed; entry 2 never is.
    EXPECT_EQ(Util::FindListEntry(cut, 1).has_value(), size >= 5);
    EXPECT_FALSE(Util::FindListEntry(cut, 2));
  }
}

}  // namespace
