// A tagged blob whose records are serialized streams. A record's tag says which values to extract from it.
#include <string>

#include "fuzzer.h"
#include "record_bytes.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/color.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/buffers/serialized_buffer.h"
#include "vxtools/records/buffers/tagged_buffers.h"
#include "vxtools/values/date_type.h"

namespace {

// Also sizes the longest string that is extracted, which gets one byte more, so that a full stream
// leaves room for a terminator.
constexpr int16_t kStreamCapacity = 200;

template <class Value>
void Extract(SerializedRecordBuffer& stream) {
  Value value{};
  stream >> value;
}

void ExtractStructure(SerializedRecordBuffer& stream) {
  // The 8 is the size of `structure` below; the two must change together.
  static const FlipStringInfo info("BSL", 8);
  alignas(int32_t) char structure[8];
  FlipStringRecordBuffer record(structure, info);
  stream >> record;
}

// Each three bits of `kinds` choose a value.
void ExtractValues(SerializedRecordBuffer& stream, uint32_t kinds) {
  constexpr void (*kExtractors[])(SerializedRecordBuffer&) = {
      Extract<int16_t>,       Extract<uint64_t>,   Extract<GUID>,
      Extract<GlueColorTag>,  Extract<DateType32>, Extract<char[kStreamCapacity + 1]>,
      Extract<Util::TString>, ExtractStructure};
  // Takes the lowest octal digit first, so 10 extracts a GUID (10 % 8 = 2) and then a uint64_t
  // (1). It stops when no digits are left, so 0 extracts nothing. The table needs eight entries
  // for a digit to be three bits.
  for (; kinds != 0; kinds /= std::size(kExtractors)) kExtractors[kinds % std::size(kExtractors)](stream);
}

void ReadAsStreams(std::string_view blob, bool flip) {
  UTagBufReader reader;
  Load(reader, blob, flip);
  for (UTag tag; reader.GetNextTag(tag);) {
    SerializedRecordBuffer stream(kStreamCapacity);
    // The sub-id supplies the upper half of the choices. A record that the stream refuses is
    // skipped, and the walk goes on with the next tag.
    if (reader.GetNextRecord(stream)) ExtractValues(stream, tag.id | uint32_t{tag.subId} << 16);
  }
}

// The records of `blob` in a new one.
std::string Rewritten(std::string_view blob, bool flip) {
  UTagBufReader reader;
  UTagBufWriter writer(/*native=*/!flip);
  Load(reader, blob, flip);
  writer.Alloc();
  for (UTag tag; reader.GetNextTag(tag);) {
    void* data = reader.GetNextRecordPtr();
    // A record without data is written with length 0, so its tag is kept.
    NoFlipRecordBuffer record(data, data ? static_cast<int16_t>(tag.length) : 0);
    Check(writer.AddRecord(tag, record), "what came out of one blob fits into another");
  }
  return Stored(writer, flip);
}

}  // namespace

void FuzzOne(std::string_view input) {
  const bool flip = TakeByte(input) % 2;
  ReadAsStreams(input, flip);
  const std::string written = Rewritten(input, flip);
  // The input may be damaged, so it is not compared itself. Its first rewriting is the reference
  // that a second one must match.
  Check(Rewritten(written, flip) == written, "a blob that was written reads back");
}
