/*
 * Checks DFRStream, a stream of bytes kept in the company file under a name as numbered elements:
 * element 0 is a header with the length, and the chunks follow from element 1 on. The length is
 * stored on Close, which is why the tests compare what a second stream of the same name, other,
 * sees. The last test sets random operations against a plain string.
 */
#include "vxtools/records/dfr_stream.h"

#include <gmock/gmock.h>

#include <random>
#include <string>

#include "records/buffers/stored_bytes.h"
#include "support/company_file.h"
#include "vxtools/records/imports/company_objects.h"

namespace {

using testing::ElementsAre;

constexpr uint32_t kChunk = 0x6000;

class NamedStream : public testing::Test {
 protected:
  std::string Element(uint32_t number) {
    std::string bytes(2 * kChunk, '?');
    bytes.resize(elements->Read(number, bytes.data(), bytes.size()));
    return bytes;
  }

  static void Write(DFRStream& stream, const std::string& bytes) {
    ASSERT_TRUE(stream.WriteBytes(bytes.data(), bytes.size()));
  }

  // Starts with question marks so that bytes the stream did not deliver can be seen; success alone
  // does not say that all of them came.
  static std::string Read(DFRStream& stream, size_t count) {
    std::string bytes(count, '?');
    EXPECT_TRUE(stream.ReadBytes(bytes.data(), count));
    return bytes;
  }

  static void RefuseWritesOf(const std::string& condition) {
    // The condition starts with a column name, as NEW. is put before it.
    Support::TamperWithCompanyFile("CREATE TRIGGER refuse BEFORE INSERT ON stream_elements WHEN NEW." +
                                   condition + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }

  // Comes first because a stream cannot be built without an open company file.
  Support::OpenCompany company{kOpenShared, 1};
  std::shared_ptr<IStreamElements> elements = ICompanyFile::GetOpen()->GetStreamElements("notes");
  DFRStream stream{"notes"}, other{"notes"};
};

TEST_F(NamedStream, IsStoredAsChunksAndAHeaderThatComesLast) {
  Write(stream, std::string(kChunk, 'a') + 'b');
  EXPECT_EQ(stream.GetStreamSize(), 0x6001);
  EXPECT_TRUE(stream.Exists());
  EXPECT_FALSE(other.Exists());
  EXPECT_FALSE(stream.Delete());

  stream.Close();
  // The first four bytes are the length, lowest byte first: 01 60 00 00 is 0x6001.
  EXPECT_EQ(Hex(Element(0)), "01 60 00 00 00 01 00 60");
  EXPECT_EQ(Element(1), std::string(kChunk, 'a'));
  EXPECT_EQ(Element(2), "b");
  EXPECT_EQ(other.GetStreamSize(), 0x6001);
  EXPECT_EQ(stream.GetPosition(), 0U);
}

TEST_F(NamedStream, GapsReadAsZerosAndAreDeletedWithTheRest) {
  Write(stream, "ab");
  stream.Seek(2 * kChunk + 5);
  EXPECT_EQ(stream.GetPosition(), 2 * kChunk + 5);
  Write(stream, "cd");
  stream.Seek(9 * kChunk);
  stream.Close();
  // "ab" went to element 1 and "cd", at offset 5 of the third chunk, to element 3. Element 2 was
  // never written, and Delete must not stop at that gap.
  EXPECT_THAT(elements->GetNumbers(), ElementsAre(0, 1, 3));
  EXPECT_EQ(other.GetStreamSize(), int(2 * kChunk + 7)) << "a seek alone adds nothing";

  other.Seek(10);
  EXPECT_EQ(Read(other, 2), std::string(2, '\0'));
  EXPECT_TRUE(stream.Delete());
  EXPECT_THAT(elements->GetNumbers(), ElementsAre());
}

TEST_F(NamedStream, ReadingPastTheEndSucceeds) {
  uint32_t number = 7;
  EXPECT_TRUE(stream.ReadInt(number));
  EXPECT_EQ(number, 0U);
  stream.Close();
  // Reading from an empty stream leaves an element 1 behind but no header.
  EXPECT_THAT(elements->GetNumbers(), ElementsAre(1));
  stream.Delete();

  Write(stream, "abc");
  stream.Seek(1);
  EXPECT_EQ(Read(stream, 4), "bc??");
  stream.Close();
  EXPECT_EQ(other.GetStreamSize(), 3) << "the length is stored although the last thing done was a read";
}

TEST_F(NamedStream, AClosedStreamStartsOverAndAReopenedOneGoesOn) {
  // Open goes on at the end, while a write without it starts at 0: "abc" becomes "abcde", and the
  // X then replaces only the first byte, with the length still 5.
  Write(stream, "abc");
  stream.Close();
  ASSERT_TRUE(stream.Open());
  Write(stream, "de");
  stream.Close();
  Write(stream, "X");
  stream.Close();
  EXPECT_EQ(Read(other, 5), "Xbcde");
}

TEST_F(NamedStream, CarriesNumbersAndDates) {
  EXPECT_TRUE(stream.WriteInt(0x01020304) && stream.WriteDate(DateType32::FromFields(2024, 3, 5)));
  stream.Close();
  // After the number come month, day and year, four bytes each with the lowest first; E8 07 is
  // 2024.
  EXPECT_EQ(Hex(Element(1)), "04 03 02 01 03 00 00 00 05 00 00 00 E8 07 00 00");
  uint32_t number = 0;
  DateType32 date;
  EXPECT_TRUE(stream.ReadInt(number) && stream.ReadDate(date));
  EXPECT_EQ(number, 0x01020304U);
  EXPECT_EQ(date, DateType32::FromFields(2024, 3, 5));
}

// Until all four bytes of the length are there, it counts as 0. The close then writes a full
// header and keeps the 9, though only one byte was written.
TEST_F(NamedStream, AShortHeaderIsCompleted) {
  elements->Write(0, 0, "\x09\0\0", 3);
  EXPECT_EQ(stream.GetStreamSize(), 0);
  elements->Write(0, 3, "\0\x07", 2);
  EXPECT_EQ(stream.GetStreamSize(), 9);
  Write(stream, "a");
  stream.Close();
  EXPECT_EQ(Hex(Element(0)), "09 00 00 00 00 01 00 60");
}

TEST_F(NamedStream, TheLengthNeverCoversBytesThatWereNotStored) {
  RefuseWritesOf("number = 2");
  const std::string bytes(2 * kChunk, 'a');
  EXPECT_FALSE(stream.WriteBytes(bytes.data(), bytes.size()));
  EXPECT_FALSE(stream.WriteInt(1));
  stream.Close();
  // The refused chunk is left out of the length but kept by the stream, so the second Close can
  // still store it once the trigger is gone.
  EXPECT_EQ(other.GetStreamSize(), int(kChunk));

  Support::TamperWithCompanyFile("DROP TRIGGER refuse");
  stream.Close();
  EXPECT_EQ(Read(other, bytes.size()), bytes);
}

TEST_F(NamedStream, ACopyThatEndsLaterDoesNotCutTheStream) {
  Write(stream, "abc");
  {
    const DFRStream copy = stream;
    Write(stream, "def");
    stream.Close();
  }
  EXPECT_EQ(Read(other, 6), "abcdef");
}

TEST_F(NamedStream, FailsOnceTheCompanyFileIsClosed) {
  Host::CloseCompanyFile();
  uint32_t number = 7;
  EXPECT_FALSE(stream.Open() || stream.IsOpen() || stream.WriteInt(1) || stream.ReadInt(number));
  EXPECT_EQ(number, 7U);
  EXPECT_THROW(stream.Exists(), _com_error);
  EXPECT_THROW(DFRStream("notes"), _com_error);
}

TEST_F(NamedStream, RandomOperationsMatchAByteVector) {
  std::mt19937 random(4);
  std::string model;
  size_t position = 0;
  // One size in three lies 0 to 2 bytes past a multiple of the chunk size, right at the borders
  // between chunks.
  const auto someSize = [&] { return random() % 3 ? random() % 50 : random() % 3 * kChunk + random() % 3; };
  for (int step = 0; step < 600; ++step) {
    const unsigned operation = random() % 8;
    if (operation < 2) {
      position = std::min<size_t>(someSize() + someSize(), model.size() + 2 * kChunk);
      stream.Seek(position);
    } else if (operation < 5) {
      std::string bytes(1 + someSize(), '?');
      std::ranges::generate(bytes, std::ref(random));
      Write(stream, bytes);
      // Growing the model fills it with zero bytes, just as a gap in the stream reads.
      model.resize(std::max(model.size(), position + bytes.size()));
      model.replace(position, bytes.size(), bytes);
      position += bytes.size();
    } else if (operation < 7 && position < model.size()) {
      const size_t count = std::min<size_t>(someSize(), model.size() - position);
      ASSERT_TRUE(Read(stream, count) == model.substr(position, count)) << step;
      position += count;
    } else {
      stream.Close();
      ASSERT_EQ(other.GetStreamSize(), int(model.size())) << step;
      if (random() % 3 == 0 && stream.Delete()) model.clear();
      // Close moved the stream back to 0, but the model's position goes on. After a delete it may
      // lie past the end, so the next write leaves a gap.
      stream.Seek(position);
    }
  }
}

}  // namespace
