/*
 * Checks a stream that packs values into one record area and unpacks them in the same order, in
 * native or flipped byte order. Insertions and extractions move separate write and read positions,
 * and storing or loading the area goes through the same buffer interface as the plain buffers.
 * Most tests compare exact bytes, since these are what ends up in stored records. The others cover
 * what happens when room or data runs out, and a random run compares the stream with a simple
 * model.
 */
#include "vxtools/records/buffers/serialized_buffer.h"

#include <gtest/gtest.h>

#include <random>

#include "records/buffers/stored_bytes.h"
#include "support/recorders.h"
#include "vxtools/core/color.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/values/date_type.h"

namespace {

using Stream = SerializedRecordBuffer;

Stream NewStream(bool native, int16_t capacity = 100) {
  return native ? Stream(capacity) : Stream(Stream::kFlipped, capacity);
}

// Writes and reads a value in both byte orders. The '!' behind it, stored as 21, is found again
// only if reading consumed exactly as many bytes as writing produced.
template <typename Value>
void ExpectEncoding(Value value, const char* native, const char* flipped) {
  for (const bool isNative : {true, false}) {
    Stream stream = NewStream(isNative);
    stream << value << '!';
    const std::string stored = Stored(stream);
    EXPECT_EQ(Hex(stored), std::string(isNative ? native : flipped) + " 21");

    Load(stream, stored);
    Value read{};
    char next = 0;
    stream >> read >> next;
    EXPECT_TRUE(read == value) << native;
    EXPECT_EQ(next, '!') << native;
  }
}

TEST(SerializedRecordBuffer, EncodesEachKindOfValueInBothOrders) {
  ExpectEncoding('a', "61", "61");
  ExpectEncoding(uint8_t{0xFE}, "FE", "FE");
  ExpectEncoding(int16_t{-2}, "FE FF", "FF FE");
  ExpectEncoding(uint16_t{1}, "01 00", "00 01");
  ExpectEncoding(int32_t{-2}, "FE FF FF FF", "FF FF FF FE");
  ExpectEncoding(uint32_t{1}, "01 00 00 00", "00 00 00 01");
  ExpectEncoding(uint64_t{0x0102}, "02 01 00 00 00 00 00 00", "00 00 00 00 00 00 01 02");
  // A float keeps its native bytes in a flipped stream too, unlike the integers above.
  ExpectEncoding(1.0F, "00 00 80 3F", "00 00 80 3F");
  ExpectEncoding(GlueColorTag{1, 2, 3}, "01 00 02 00 03 00", "00 01 00 02 00 03");
  // The first three GUID fields are reversed one by one, and the eight trailing bytes keep their
  // order.
  ExpectEncoding(GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, "01 00 00 00 02 00 03 00 04 05 06 07 08 09 0A 0B",
                 "00 00 00 01 00 02 00 03 04 05 06 07 08 09 0A 0B");
  ExpectEncoding(Util::TString(), "00 00", "00 00");
  // The count leaves out the terminator, which is stored all the same. An empty text is just a
  // zero count, with no terminator behind it.
  ExpectEncoding(Util::TString("ab"), "02 00 61 62 00", "00 02 61 62 00");
  // A date is reversed as one 4-byte unit: 2024 is 07E8 in hexadecimal, so day, month and year
  // come out back to front.
  ExpectEncoding(DateType32::FromFields(2024, 3, 5), "05 03 E8 07", "07 E8 03 05");
  ExpectEncoding(HighDate(), "1F 0C 0F 27", "27 0F 0C 1F");
  ExpectEncoding(NullDate(), "01 00 00 00", "00 00 00 01");
}

TEST(SerializedRecordBuffer, NormalisesDatesAndReadsOldOnes) {
  for (const bool native : {true, false}) {
    Stream stream = NewStream(native);
    DateType32 date = DateType32::FromFields(2023, 2, 31), old, zero = HighDate(), untouched = HighDate();
    // Writing a date also corrects the caller's object, so 31 February 2023 becomes the 28th. The
    // 2-byte values around it stand for dates in the older, shorter form, and a zero there reads
    // as a zero date.
    stream << uint16_t{0xF865} << date << uint16_t{0};
    EXPECT_EQ(date, DateType32::FromFields(2023, 2, 28));
    // The fourth read finds no bytes left and must leave its target alone.
    stream >> old >> date >> zero >> untouched;
    EXPECT_EQ(old, DateType32::FromFields(2024, 3, 5));
    EXPECT_EQ(date, DateType32::FromFields(2023, 2, 28));
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(untouched, HighDate());
  }
}

TEST(SerializedRecordBuffer, ValuesOfSeveralPartsAreCutAtTheCapacityAndNumbersAreNot) {
  Stream stream(10);
  // After 'a' there are 9 bytes of room, so the GUID loses its last 7 bytes. The number behind it
  // finds the stream full and is left out.
  stream << 'a' << GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}} << int16_t{5};
  EXPECT_EQ(Hex(Stored(stream)), "61 01 00 00 00 02 00 03 00 04");

  Load(stream, Unhex("01 00 02 00 03 00 04 00 09"));
  GlueColorTag color = {7, 7, 7};
  int32_t number = 7;
  // The color takes 6 of the 9 bytes. The number needs 4, finds 3 and leaves both its target and
  // the read position unchanged, so those 3 bytes serve the next reads.
  stream >> color >> number;
  EXPECT_TRUE(color == (GlueColorTag{1, 2, 3}));
  EXPECT_EQ(number, 7) << "three bytes are no number";
  uint8_t last = 0;
  stream >> color >> last >> last >> last;
  EXPECT_TRUE(color == (GlueColorTag{4, 2, 3})) << "one channel was there";
  EXPECT_EQ(last, 9);
}

TEST(SerializedRecordBuffer, TextsAreDroppedWholeAndAlwaysReadTerminated) {
  Stream stream(6);
  // "ab" takes 3 of the 6 bytes with its terminator. "cde" would need 4 and leaves no trace, the
  // count of "f" fits in 2, and its text with terminator needs 2 where 1 is left.
  stream << "ab"
         << "cde" << Util::TString("f");
  EXPECT_EQ(Hex(Stored(stream)), "61 62 00 01 00");

  // Filling the arrays with question marks makes a missing terminator visible.
  char first[8] = "???????", second[8] = "???????", third[8] = "???????";
  Load(stream, std::string("a\0bcde", 6));
  stream >> first >> second >> third;
  EXPECT_EQ(std::string(first) + '|' + second + '|' + third, "a|bcde|");

  Util::TString text;
  // The count claims 32767 characters but two are there, so the text ends with the data. The next
  // read empties the text instead of keeping the old one.
  Load(stream, Unhex("FF 7F 61 62"));
  stream >> text;
  EXPECT_EQ(text, "ab");
  stream >> text;
  EXPECT_EQ(text, "");
}

TEST(SerializedRecordBuffer, CarriesTheStoredFormOfOtherBuffers) {
  const FlipStringInfo info("S", 2);
  int16_t number = 1;
  FlipStringRecordBuffer record(&number, info);
  Stream stream = NewStream(false);
  // The record lends its number in flipped form and gets it back afterwards, so the caller's value
  // is still 1.
  stream << record << 'x';
  EXPECT_EQ(number, 1);

  Stream copy = stream;
  EXPECT_EQ(Hex(Stored(stream)), "00 01 78");
  number = 0;
  copy >> record >> record;
  EXPECT_EQ(number, 1) << "the second record is not there, and converts nothing";

  Support::EventRecorder log;
  NullRecordBuffer nothing;
  NoFlipRecordBuffer refusing(&number, kRefusedRecordSize);
  // A null write area, a refused size and a null read area each trip their own check.
  stream << nothing << refusing >> nothing;
  EXPECT_EQ(Stored(stream), "");
  for (const char* check : {"pWriteBuf", "bufSize", "pReadBuf"})
    EXPECT_TRUE(log.HasFailedCheck(check)) << check;
}

TEST(SerializedRecordBuffer, RandomOperationsMatchAByteVector) {
  constexpr size_t kCapacity = 23;
  std::mt19937 random(3);
  // The capacity is small against operations of up to 7 bytes, so full and exhausted streams come
  // up often. The fixed seed makes a failure repeatable.
  Stream stream(kCapacity);
  std::string model;
  size_t read = 0, written = 0;
  for (int step = 0; step < 20000; ++step) {
    std::string bytes(random() % 8, '?');
    switch (random() % 12) {
      case 0: stream.RewindReadPointer(), read = 0; break;
      case 1: stream.RewindWritePointer(), written = 0; break;
      case 2:
        ASSERT_EQ(Stored(stream), model);
        // Loading puts both positions at the start, so the next insertion overwrites the loaded
        // bytes instead of adding to them.
        model = bytes, read = written = 0;
        Load(stream, bytes);
        break;
      case 3:
      case 4:
      case 5:
      case 6:
      case 7: {
        // The generator is passed by reference, because a copy would leave the original where it
        // was and repeat the same numbers.
        std::ranges::generate(bytes, std::ref(random));
        const bool fits = written + bytes.size() <= kCapacity;
        ASSERT_EQ(stream.InsertBytes(bytes.data(), bytes.size()), fits);
        // An insertion ends the content at its own end. After a rewind, inserting 2 bytes into a
        // stream of 10 leaves 2, and inserting none leaves it empty.
        if (fits) model = model.substr(0, written) + bytes, written = model.size();
        break;
      }
      default: {
        // The read position can lie beyond the content once a rewound write has shortened it. Then
        // even an extraction of zero bytes fails, and the model must not call substr with that
        // position.
        const bool there = read + bytes.size() <= model.size();
        const std::string expected = there ? model.substr(read, bytes.size()) : bytes;
        ASSERT_EQ(stream.ExtractBytes(bytes.data(), bytes.size()), there);
        ASSERT_EQ(bytes, expected);
        if (there) read += bytes.size();
      }
    }
  }
}

}  // namespace
