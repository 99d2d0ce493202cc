// Records as a damaged company file may hold them. The first byte chooses their form and byte order.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzzer.h"
#include "record_bytes.h"
#include "vxtools/records/buffers/compressed_buffer.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/records/segmented_keys/key_image.h"
#include "vxtools/values/amount_keys.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/money_text.h"
#include "vxtools/values/time_type.h"

// Offsets into a class with virtual functions are well defined on every compiler that we use.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

// Adds a default constructor, so that Record{} can be formed without an initializer for its
// elements.
struct Element : CAbstractEdListElement {
  Element() : CAbstractEdListElement(0) {}
};

struct Line {
  BalType amount;
  int16_t codes[2];
};

// A field of every family.
struct Record {
  char name[8];
  char16_t wideName[2];
  Util::TString memo;
  int32_t modTime, style, colour;
  uint8_t cleared;
  DateType32 opened, due;
  BalType limit, balance;
  TimeType worked;
  Element account, customer;
  int16_t reminderCount, lineCount;
  DateType32 reminders[3];
  // Points at the caller's array or at the one that ResizeLines made; the record never frees it.
  Line* lines;
};

// A static vector owns the array, so a pointer from one call is dead after the next. The new lines
// are zeroed and nothing is carried over from the old ones.
void* ResizeLines(int16_t count, void* /*old*/) {
  static std::vector<Line> lines;
  lines = std::vector<Line>(count);
  return lines.data();
}

#define AT(member) offsetof(Record, member)

// What can be compressed: all but the dynamic arrays.
std::vector<VXDataDict> FixedFields() {
  return {{VXDL_FIELD_STRING, sizeof(Record::name), AT(name)},
          {VXDL_FIELD_WIDE_STRING, 2, AT(wideName)},
          {VXDL_FIELD_TSTRING, 6, AT(memo)},
          {VXDL_FIELD_MOD_TIME, 0, AT(modTime)},
          {VXDL_FIELD_ENUM, EnumKind(1, 4), AT(style)},
          {VXDL_FIELD_BITS_BEGIN},
          {VXDL_FIELD_BITS_UCHAR, 1, AT(cleared)},
          {VXDL_FIELD_BITS_LONG, 12, AT(colour)},
          {VXDL_FIELD_BITS_END, 2},
          {VXDL_FIELD_DATE16, 0, AT(opened)},
          {VXDL_FIELD_DATE32, 0, AT(due)},
          {VXDL_FIELD_LEGACY_AMOUNT, 0, AT(limit)},
          {VXDL_FIELD_AMOUNT, 0, AT(balance)},
          {VXDL_FIELD_DURATION, 0, AT(worked)},
          {VXDL_FIELD_SHORT_LIST_ELEMENT, 0, AT(account)},
          {VXDL_FIELD_LIST_ELEMENT, 0, AT(customer)},
          {VXDL_FIELD_FILLER, 2},
          {VXDL_FIELD_END}};
}

std::vector<VXDataDict> AllFields() {
  std::vector<VXDataDict> fields = FixedFields();
  // Inserted before the last entry, because VXDL_FIELD_END has to stay at the end. Each count
  // stands ahead of the array that it governs. Inside an array the offsets are relative to one
  // element, which is why the date is at 0 and `amount` at its place in Line. The two closing
  // entries at the end belong to `codes` and then to `lines`, each with the size of its own
  // element.
  fields.insert(fields.end() - 1, {{VXDL_FIELD_SHORT, 0, AT(reminderCount)},
                                   {VXDL_FIELD_ARRAY_DYNAMIC, AT(reminderCount), AT(reminders)},
                                   {VXDL_FIELD_DATE32, 0, 0},
                                   {VXDL_FIELD_ARRAY_END, sizeof(DateType32)},
                                   {VXDL_FIELD_SHORT, 0, AT(lineCount)},
                                   {VXDL_FIELD_ARRAY_RESIZER, reinterpret_cast<intptr_t>(ResizeLines)},
                                   {VXDL_FIELD_ARRAY_RESIZED_PTR, AT(lineCount), AT(lines)},
                                   {VXDL_FIELD_AMOUNT, 0, offsetof(Line, amount)},
                                   {VXDL_FIELD_ARRAY_FIXED, 2, offsetof(Line, codes)},
                                   {VXDL_FIELD_SHORT_CODE, 0, 0},
                                   {VXDL_FIELD_ARRAY_END, sizeof(int16_t)},
                                   {VXDL_FIELD_ARRAY_END, sizeof(Line)}});
  return fields;
}

#undef AT

// Whatever bits were stored, the application goes on to show them and to compute with them.
void Use(const BalType& a, const BalType& b, DateType32 date) {
  char amountText[kMoneyTextSize], dateText[kDateTextSize];
  // The results are dropped: the calls only have to survive every operand, including a division by
  // whatever `b` holds.
  for (const auto operation : {BalAdd, BalSubtract, BalMultiply, BalMultiplyQnty, BalDivide}) {
    Money2Str(amountText, operation(a, b), 0);
  }
  Money2Str(amountText, a, 0);
  FormatDate(dateText, date, kDateMDYear);
}

void TryDictionary(std::string_view stored, bool flip) {
  // `info` is built from a pointer into this vector, so the vector is static as well, is declared
  // first and must not grow afterwards.
  static std::vector<VXDataDict> fields = AllFields();
  static const DataDictInfo info(fields.data(), sizeof(Record));
  // The caller's own array, which a read must resize before the count that it sets may claim more.
  Line oneLine[1] = {};
  Record record{};
  record.lineCount = 1;
  record.lines = oneLine;
  DataDictRecordBuffer buffer(&record, info);
  // The result is ignored on purpose of coverage: a record that was refused halfway is still
  // shown, computed with and written.
  Load(buffer, stored, flip);
  Use(record.balance, record.limit, record.opened);

  // A count that its array cannot hold may be changed by a write, so the second is compared with the first.
  const std::string written = Stored(buffer, flip);
  Load(buffer, written, flip);
  Check(Stored(buffer, flip) == written, "a record that was written reads back");
}

void TryCompressed(std::string_view stored, bool flip) {
  static std::vector<VXDataDict> fields = FixedFields();
  static DataListInfo info(fields.data(), sizeof(Record), kNoErrorChecking);
  Record record{};
  CompressedRecordBuffer buffer(&record, info);
  // Only an accepted record has to survive the round trip. Its first write need not equal
  // `stored`, so it serves as the reference for the second.
  if (!Load(buffer, stored, flip)) return;
  const std::string written = Stored(buffer, flip);
  Check(Load(buffer, written, flip) && Stored(buffer, flip) == written, "a compressed record reads back");
}

// Under a true header, or hardly any body would get past the checksum.
void TryCompressedBody(std::string_view body, bool flip) {
  // Two running sums modulo 255, the second over the values of the first, so that the order of the
  // bytes counts too. For the body 200, 100 the first goes 200, 45 and the second 200, 245, which
  // makes the header 1, 2, 0, 45, 245. The length is stored low byte first.
  int sum = 0, sumOfSums = 0;
  for (const uint8_t byte : body) {
    sum = (sum + byte) % 255;
    sumOfSums = (sumOfSums + sum) % 255;
  }
  const std::string header = {1, char(body.size()), char(body.size() >> 8), char(sum), char(sumOfSums)};
  TryCompressed(header + std::string(body), flip);
}

void TryText(std::string_view stored, bool flip) {
  char text[32] = {};
  StringRecordBuffer buffer(text, sizeof text, kLinesEndWithCRLF);
  Load(buffer, stored, flip);
  Stored(buffer, flip);
  // The array starts zeroed, so a read that stores nothing passes; one that fills all 32 bytes
  // without a terminator does not.
  Check(std::ranges::count(text, '\0') > 0, "a text is terminated");
}

void TryTransaction(std::string_view stored, bool flip) {
  MasterType header;
  MasterRecordBuffer headerBuffer(&header);
  // The same bytes are read as a header and then as a line. Nothing is asked of the header but
  // that reading it ends well.
  Load(headerBuffer, stored, flip);

  TargType line;
  TargTypeRecordBuffer lineBuffer(&line);
  if (!Load(lineBuffer, stored, flip)) return;
  Use(line.amount, line.quantity, line.date);
  // Stricter than the checks of the dictionary and compressed forms: the write is compared with
  // the input itself, so a line that is accepted may not lose or normalize a single bit.
  Check(Stored(lineBuffer, flip) == stored, "a line is stored as it was read");
}

void TryKeyImages(std::string_view images, bool /*flip*/) {
  // This byte picks the key's segments and must come off before the rest is halved. Of an odd rest
  // the second image gets the extra byte: 7 bytes make images of 3 and 4.
  const auto segments = SegmentsOfKey(TakeByte(images));
  const std::string_view a = images.substr(0, images.size() / 2), b = images.substr(a.size());
  const KeyOrder order = {BalComparePtr, /*ordersFlagWords=*/true};
  // Swapping the operands must swap the sign. Images that compare equal both ways pass, since both
  // sides are then false.
  Check((CompareKeyImages(segments, a, b, order) < 0) == (CompareKeyImages(segments, b, a, order) > 0),
        "two keys have one order");
}

}  // namespace

void FuzzOne(std::string_view input) {
  constexpr void (*kForms[])(std::string_view, bool) = {TryDictionary, TryCompressed,  TryCompressedBody,
                                                        TryText,       TryTransaction, TryKeyImages};
  const uint8_t choice = TakeByte(input);
  // The lowest bit is the byte order and the rest picks the form. A first byte of 7 gives 7 / 2 %
  // 6 = 3, so TryText runs with `flip` set. A new form at the end of the table changes what
  // existing inputs reach, because the modulus changes.
  kForms[choice / 2 % std::size(kForms)](input, choice % 2);
}
