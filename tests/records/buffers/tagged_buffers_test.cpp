/*
 * Checks blobs that hold a series of tagged records behind a common header. The writer must
 * allocate before it takes records, and the blob it builds is stored like any other record buffer.
 * A reader gets its blob by loading it, from memory in place or from the company file, and then
 * alternates between fetching a tag and taking that tag's data. The tests also pin down that cut,
 * damaged or overfull blobs yield less content, not stray bytes.
 */
#include "vxtools/records/buffers/tagged_buffers.h"

#include <gtest/gtest.h>

#include <vector>

#include "records/buffers/stored_bytes.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"

namespace {

// Thirty bytes: 10 ahead of the first tag, 8 for a tag without data, and 8 + 4 for a tag with the
// number 42.
constexpr char kNativeBlob[] =
    "05 01 0A 00 01 00 1E 00 00 00 05 07 09 00 00 00 00 00 "
    "05 07 07 00 04 00 02 00 2A 00 00 00";
constexpr char kFlippedBlob[] =
    "01 05 00 0A 00 01 00 1E 00 00 07 05 00 09 00 00 00 00 "
    "07 05 00 07 00 04 00 02 00 00 00 2A";

// A 4-byte record buffer over its own member. The base is constructed before value is set, so at
// that point it can be given the address but not yet a number to use.
struct Number : FlipStringRecordBuffer {
  explicit Number(int32_t initial = 0) : FlipStringRecordBuffer(&value, kInfo), value(initial) {}
  static inline const FlipStringInfo kInfo{"L", 4};
  int32_t value;
};

UTagBufWriter SampleWriter(bool native) {
  UTagBufWriter writer(native);
  NullRecordBuffer nothing;
  Number number(42);
  // The order matters, as Alloc has to succeed before the first record is added. The null buffer
  // yields a tag with length 0.
  EXPECT_TRUE(writer.Alloc() && writer.AddRecord({9}, nothing) && writer.AddRecord({7, 2}, number));
  // Adding to a flipped blob must not leave the caller's number reversed.
  EXPECT_EQ(number.value, 42);
  return writer;
}

std::string Contents(UTagBufReader& reader) {
  std::string text;
  for (UTag tag; reader.GetNextTag(tag);) {
    Number number;
    text += fmt::format("{}.{}/{}", tag.id, tag.subId, tag.length);
    // A tag without data makes GetNextRecord fail, so nothing but its length is printed and the
    // loop goes on to the next tag.
    text += reader.GetNextRecord(number) ? fmt::format("={} ", number.value) : " ";
  }
  return text;
}

constexpr char kSampleContents[] = "9.0/0 7.2/4=42 ";

TEST(TaggedBuffers, WriteAndReadBothByteOrders) {
  for (const bool native : {true, false}) {
    UTagBufWriter writer = SampleWriter(native);
    // Storing twice shows that handing out the blob does not use it up or change it.
    for (int store = 0; store < 2; ++store) {
      EXPECT_EQ(Hex(Stored(writer, !native)), native ? kNativeBlob : kFlippedBlob);
    }

    // A record object never asks for a flip, so its blobs can be of mixed order.
    for (const bool flip : {true, false}) {
      std::string blob = Stored(writer, flip);
      // Neither reader is told the byte order, so it has to come from the blob. One reader takes a
      // copy through Load, the other works directly in blob, which must therefore outlive it.
      UTagBufReader loaded, inPlace(blob.data());
      EXPECT_TRUE(Load(loaded, Stored(writer, flip)));
      EXPECT_EQ(Contents(loaded), kSampleContents);
      EXPECT_EQ(Contents(inPlace), kSampleContents);
      EXPECT_TRUE(inPlace.AtEnd());
    }
  }

  std::string totalInFifthField = Unhex(kFlippedBlob);
  // Moves the 1E from the second to the last of the four bytes at offset 6, which makes them one
  // flipped 32-bit number, 00 00 00 1E. The reader has to accept the total in both places.
  std::swap(totalInFifthField[7], totalInFifthField[9]);
  UTagBufReader reader(totalInFifthField.data());
  EXPECT_EQ(Contents(reader), kSampleContents);
}

TEST(TaggedBuffers, DataMustBeTakenBeforeTheNextTag) {
  UTagBufWriter writer = SampleWriter(true);
  Number number(5);
  writer.AddRecord({8}, number);
  std::string blob = Stored(writer);
  UTagBufReader reader(blob.data());
  UTag tag;
  ASSERT_TRUE(reader.GetNextTag(tag) && reader.GetNextTag(tag));
  // The 4 data bytes of tag 7 have not been taken yet, so no further tag is delivered.
  EXPECT_FALSE(reader.GetNextTag(tag));

  char two[2];
  NoFlipRecordBuffer tooSmall(two, sizeof two);
  // The record is too long for this buffer, but the failed attempt still passes over it. That is
  // why no pointer is available next, and why the following tag can be read.
  EXPECT_FALSE(reader.GetNextRecord(tooSmall));
  EXPECT_EQ(reader.GetNextRecordPtr(), nullptr);
  ASSERT_TRUE(reader.GetNextTag(tag));
  // The pointer leads into the blob itself, here to its last 4 bytes, so no copy is made.
  EXPECT_EQ(reader.GetNextRecordPtr(), &blob[blob.size() - 4]);
  EXPECT_FALSE(reader.GetNextTag(tag));
}

TEST(TaggedBuffers, ACutOrDamagedBlobDeliversNothingBeyondItsEnd) {
  const std::string blob = Unhex(kNativeBlob);
  UTagBufReader reader;
  for (size_t size = 0; size < blob.size(); ++size) {
    // A good blob is loaded first, so that a failed load is seen to discard it and not leave its
    // tags readable.
    EXPECT_TRUE(Load(reader, blob));
    EXPECT_FALSE(Load(reader, blob.substr(0, size)));
    EXPECT_EQ(Contents(reader), "");

    // The same cut, with a total that agrees.
    std::vector<char> cut(blob.begin(), blob.begin() + std::max<size_t>(size, 10));
    cut[6] = static_cast<char>(size);
    // This reader gets no size, so the total in the header is its only bound. The vector keeps at
    // least 10 bytes so that the header can be read.
    UTagBufReader inPlace(cut.data());
    // The first tag is complete at 10 + 8 = 18 bytes. From 26 on the second tag's own 8 bytes are
    // present too, but it is withheld because its data is cut.
    EXPECT_EQ(Contents(inPlace), size < 18 ? "" : "9.0/0 ") << size;
  }
  // Adding one to any of the first three 2-byte header fields is enough for the blob to be
  // refused.
  for (const int field : {0, 2, 4}) {
    std::string damaged = blob;
    ++damaged[field];
    EXPECT_FALSE(Load(reader, damaged));
  }
}

TEST(TaggedBuffers, ARecordThatCannotBeAddedLeavesTheBlobAsItWas) {
  UTagBufWriter writer = SampleWriter(true);
  std::vector<char> bytes(MAX_CI_RECORD_SIZE);
  // The 8 bytes are the tag in front of the data, so a record of this length fills the blob to its
  // limit exactly and one more byte is too many.
  const int16_t room = MAX_CI_RECORD_SIZE - writer.GetSize() - 8;
  NoFlipRecordBuffer fits(bytes.data(), room), tooLong(bytes.data(), room + 1), refusing(nullptr, -1);
  EXPECT_FALSE(writer.AddRecord({}, tooLong));
  EXPECT_FALSE(writer.AddRecord({}, refusing));
  {
    // Failure is confined to this scope. The same record is accepted at the end, which shows that
    // the failed attempt did no lasting harm.
    Support::FailingAllocations noMemory;
    EXPECT_FALSE(writer.AddRecord({}, fits));
    EXPECT_FALSE(UTagBufWriter().Alloc());
  }
  EXPECT_EQ(Hex(Stored(writer)), kNativeBlob);
  EXPECT_TRUE(writer.AddRecord({}, fits));
}

TEST(TaggedBuffers, ReadsABlobStraightFromTheCompanyFile) {
  Support::OpenCompany company;
  UTagBufWriter writer = SampleWriter(true);
  ASSERT_TRUE(DBRecord(100, 3, 1).Write(writer));
  std::string cut = Unhex(kNativeBlob);
  // One byte short of the full 30, so the stored total no longer matches the size of the record.
  NoFlipRecordBuffer cutRecord(cut.data(), 29);
  ASSERT_TRUE(DBRecord(100, 3, 2).Write(cutRecord));

  // Record 1 is whole, 2 is cut and 3 was not written. A reader for either of the last two simply
  // has no tags.
  for (const int record : {1, 2, 3}) {
    UTagBufReader reader(false, 100, 3, record);
    EXPECT_EQ(Contents(reader), record == 1 ? kSampleContents : "");
  }
}

TEST(TaggedBuffers, UsingOneInTheWrongDirectionIsFatal) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  UTagBufWriter writer;
  UTagBufReader reader;
  // A writer cannot be loaded and a reader cannot be stored. Both attempts end the process instead
  // of returning an error.
  EXPECT_NE(Support::ExitCodeOf([&] { Load(writer, "x"); }), Support::kDidNotExit);
  EXPECT_NE(Support::ExitCodeOf([&] { Stored(reader); }), Support::kDidNotExit);
  EXPECT_TRUE(log.Has("M=2279") && log.Has("C=315"));
}

}  // namespace
