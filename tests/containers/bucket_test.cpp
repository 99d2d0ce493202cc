/*
 * Exercises a growable byte buffer through its edits, its refusals and its tagged appends. Holding
 * makes a filled bucket and Contents reads it back with its size, so embedded zero bytes count in
 * the comparisons.
 */
#include "vxtools/containers/bucket.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recorders.h"

namespace {

using namespace VxEnumerations;
using namespace std::string_literals;

// The bytes must not be empty: Alloc refuses a size of 0, and AddBytes fails on a bucket without a
// block.
Bucket Holding(std::string_view bytes) {
  Bucket bucket;
  bucket.Alloc(static_cast<uint32_t>(bytes.size()));
  bucket.AddBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bucket;
}

std::string Contents(const Bucket& bucket) { return {bucket.GetPtr(0), bucket.GetSize()}; }

intptr_t Address(const char* data) { return reinterpret_cast<intptr_t>(data); }

TEST(Bucket, EditsBytesInPlace) {
  Bucket bucket = Holding("0123456789");
  const Bucket copy = bucket;
  // The text becomes "0156789", then "0156789end", "0one56789end" and "0one-9end". These 9 bytes
  // get one zero from the first EvenAddr; the second finds an even size and adds nothing.
  EXPECT_TRUE(bucket.DeleteBytes(2, 3));
  EXPECT_EQ(bucket.InsertBytes(7, "end", 3), 7u);
  EXPECT_EQ(bucket.ReplaceBytes(1, 1, "one", 3), 1u);
  EXPECT_EQ(bucket.ReplaceBytes(4, 4, "-", 1), 4u);
  bucket.EvenAddr();
  bucket.EvenAddr();
  EXPECT_EQ(Contents(bucket), "0one-9end\0"s);
  EXPECT_EQ(Contents(copy), "0123456789");

  const Util::Block<char> block(static_cast<char*>(bucket.ReleaseDataHandle()));
  EXPECT_STREQ(block.get(), "0one-9end");
  EXPECT_FALSE(bucket.Allocated());
}

TEST(Bucket, RefusesWhatIsOutOfRangeOrHasNoRoom) {
  const Support::EventRecorder log;
  EXPECT_EQ(Bucket().AddBytes("x", 1), kBucketFailure);
  EXPECT_FALSE(Bucket().Alloc(0));

  Bucket bucket = Holding("0123456789");
  EXPECT_EQ(bucket.InsertBytes(11, "x", 1), kBucketFailure);
  EXPECT_EQ(bucket.ReplaceBytes(8, 3, "abc", 3), kBucketFailure);
  // In 32 bits 8 + UINT32_MAX wraps to 7, which would pass a plain comparison with the size of 10.
  EXPECT_EQ(bucket.ReplaceBytes(8, UINT32_MAX, "a", 1), kBucketFailure);
  EXPECT_FALSE(bucket.DeleteBytes(10, 1));
  // A count that is too large is cut at the end of the data, but a start at the end is refused.
  EXPECT_TRUE(bucket.DeleteBytes(5, UINT32_MAX));
  EXPECT_EQ(log.events.size(), 7u);

  const Support::FailingAllocations noMemory;
  // The tag alone would still fit the 10 bytes asked for (5 + 4 = 9), so this also shows that no
  // lone tag stays behind.
  EXPECT_FALSE(bucket.AppendObject(kListFieldLong, 1));
  EXPECT_EQ(Contents(bucket), "01234");
}

TEST(Bucket, AppendsEachTypeOfValueAfterItsTag) {
  const char* data = "abcdefghijk";
  // Each row holds the type, the value passed and the bytes expected after the tag. Texts are
  // stored with their terminator and padded to an even size; 0x64636261 reads "abcd" because the
  // lowest byte comes first.
  const std::tuple<int, intptr_t, std::string> objects[] = {
      {1, Address("ab"), "ab\0\0"s}, {11, Address("abc"), "abc\0"s},  {2, 0x64636261, "abcd"},
      {3, 0x64636261, "ab"},         {4, Address(data), "abcdefghi"}, {5, Address(data), "abcd"},
      {6, Address(data), "ab"},      {7, Address(data), "abcd"},      {9, Address(data), "abcd"},
      {10, Address(data), "abcd"}};
  Bucket bucket = Holding("x");
  for (const auto& [type, value, stored] : objects) {
    bucket.ClearBuffer();
    uint32_t offset = 1;
    EXPECT_FALSE(bucket.GetOffsetOfLastAppend(kListFieldNone, offset));
    EXPECT_TRUE(bucket.AppendObject(ListFieldType{type}, value));
    EXPECT_EQ(Contents(bucket), static_cast<char>(type) + "\0\0\0"s + stored);
    EXPECT_FALSE(bucket.GetOffsetOfLastAppend(kListFieldNone, offset));
    EXPECT_TRUE(bucket.GetOffsetOfLastAppend(ListFieldType{type}, offset));
    EXPECT_EQ(offset, 4u);
  }
}

TEST(Bucket, ReportsAnUnknownTypeAfterAppendingItsTag) {
  const Support::MessageBoxRecorder shown;
  Bucket bucket = Holding("x");
  EXPECT_FALSE(bucket.AppendObject(ListFieldType{8}, 0));
  EXPECT_EQ(Contents(bucket), "x\x08\0\0\0"s);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_NE(shown.Texts()[0].find("10000"), std::string::npos);
}

}  // namespace
