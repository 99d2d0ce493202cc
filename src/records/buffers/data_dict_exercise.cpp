// DoDataDictTest: one record with every family of field, there and back.

#include <cstddef>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/values/date_type.h"

// Offsets into a class with virtual functions are well defined on every compiler that we use.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

// An element that adds nothing to its base but a default record number and a comparison. The
// default lets Fields() and a vector of Line create elements before a read fills them.
struct Element : CAbstractEdListElement {
  explicit Element(int32_t recNum = 0) : CAbstractEdListElement(recNum) {}
  // Equality rests on the record number alone, and the defaulted comparisons of Line and Fields go
  // through here.
  bool operator==(const Element& other) const { return GetRecNum() == other.GetRecNum(); }
};

struct Line {
  Element item;
  BalType amount;
  int16_t taxCodes[2];
  bool operator==(const Line&) const = default;
};

// What a record holds within itself.
struct Fields {
  // The sample text fills name exactly: eleven characters and the terminator make 12.
  char name[12], initials[3], key[4];
  uint8_t level, isActive;
  int16_t terms;
  uint16_t page;
  int32_t number, modTime, copies, style, status;
  float rate;
  DateType32 opened, due;
  BalType limit, balance;
  Element account, customer;
  uint8_t cleared, printed;
  char priority;
  int16_t region;
  int32_t colour;
  int16_t grid[2][3];
  // The entry of a count has to stand before the dynamic array that names its offset, because the
  // layout links an array only to fields that it has already passed.
  int16_t reminderCount, lineCount;
  DateType32 reminders[3];
  bool operator==(const Fields&) const = default;
};

constexpr int kMonths = 2;

// The pointers stay out of Fields, so the defaulted comparison there has no addresses to compare.
struct Record : Fields {
  int32_t* monthTotals;
  Line* lines;
};

// Counts from the start of the record. Entries inside an array count from the start of one element
// instead, hence their 0 or offsetof(Line, ...).
#define AT(member) offsetof(Record, member)

// The order of the entries is the order in which the fields are stored. An ARRAY_END gives the
// distance between elements, which lets arrays nest: grid[1][2] lies 1 * 6 + 2 * 2 = 10 bytes into
// grid. Bit fields between a BITS_BEGIN and its BITS_END share one container; the second group
// takes 10 + 6 + 12 = 28 bits, more than two bytes can hold.
VXDataDict dictionary[] = {
    {VXDL_FIELD_STRING, sizeof(Fields::name), AT(name)},
    {VXDL_FIELD_CHARS, sizeof(Fields::initials), AT(initials)},
    {VXDL_FIELD_BYTES, sizeof(Fields::key), AT(key)},
    {VXDL_FIELD_BYTE, 0, AT(level)},
    {VXDL_FIELD_BOOLEAN, 0, AT(isActive)},
    {VXDL_FIELD_SHORT, 0, AT(terms)},
    {VXDL_FIELD_USHORT, 0, AT(page)},
    {VXDL_FIELD_LONG, 0, AT(number)},
    {VXDL_FIELD_MOD_TIME, 0, AT(modTime)},
    {VXDL_FIELD_INT, 0, AT(copies)},
    {VXDL_FIELD_ENUM, EnumKind(1, 4), AT(style)},
    {VXDL_FIELD_ENUM, EnumKind(2, 4), AT(status)},
    {VXDL_FIELD_FLOAT, 0, AT(rate)},
    {VXDL_FIELD_DATE16, 0, AT(opened)},
    {VXDL_FIELD_DATE32, 0, AT(due)},
    {VXDL_FIELD_LEGACY_AMOUNT, 0, AT(limit)},
    {VXDL_FIELD_AMOUNT, 0, AT(balance)},
    {VXDL_FIELD_SHORT_LIST_ELEMENT, 0, AT(account)},
    {VXDL_FIELD_LIST_ELEMENT, 0, AT(customer)},
    {VXDL_FIELD_FILLER, 4},

    {VXDL_FIELD_BITS_BEGIN},
    {VXDL_FIELD_BITS_UCHAR, 1, AT(cleared)},
    {VXDL_FIELD_BITS_UCHAR, 1, AT(printed)},
    {VXDL_FIELD_BITS_CHAR, 3, AT(priority)},
    {VXDL_FIELD_BITS_END, 2},

    {VXDL_FIELD_BITS_BEGIN},
    {VXDL_FIELD_BITS_SHORT, 10, AT(region)},
    {VXDL_FIELD_BITS_UNUSED, 6},
    {VXDL_FIELD_BITS_LONG, 12, AT(colour)},
    {VXDL_FIELD_BITS_END, 0},

    {VXDL_FIELD_ARRAY_FIXED, 2, AT(grid)},
    {VXDL_FIELD_ARRAY_FIXED, 3, 0},
    {VXDL_FIELD_SHORT, 0, 0},
    {VXDL_FIELD_ARRAY_END, sizeof(int16_t)},
    {VXDL_FIELD_ARRAY_END, sizeof(Fields::grid[0])},

    {VXDL_FIELD_ARRAY_FIXED_PTR, kMonths, AT(monthTotals)},
    {VXDL_FIELD_LONG, 0, 0},
    {VXDL_FIELD_ARRAY_END, sizeof(int32_t)},

    {VXDL_FIELD_SHORT, 0, AT(reminderCount)},
    {VXDL_FIELD_ARRAY_DYNAMIC, AT(reminderCount), AT(reminders)},
    {VXDL_FIELD_DATE32, 0, 0},
    {VXDL_FIELD_ARRAY_END, sizeof(DateType32)},

    {VXDL_FIELD_SHORT, 0, AT(lineCount)},
    {VXDL_FIELD_ARRAY_DYNAMIC_PTR, AT(lineCount), AT(lines)},
    {VXDL_FIELD_LIST_ELEMENT, 0, offsetof(Line, item)},
    {VXDL_FIELD_AMOUNT, 0, offsetof(Line, amount)},
    {VXDL_FIELD_ARRAY_FIXED, 2, offsetof(Line, taxCodes)},
    {VXDL_FIELD_SHORT_CODE, 0, 0},
    {VXDL_FIELD_ARRAY_END, sizeof(int16_t)},
    {VXDL_FIELD_ARRAY_END, sizeof(Line)},

    {VXDL_FIELD_RETIRED, 2},
    {VXDL_FIELD_END},
};
// Adding or dropping an entry stops the build until this number is changed with it.
static_assert(std::size(dictionary) == 52);

#undef AT

// Several values press against their stored form: 40000 needs page to be read as unsigned, 300
// does not fit in one byte, 70000 does not fit in two, and 4000 is close to the 4095 that 12 bits
// can hold. The account is stored in the short form, so its number has to stay within 16 signed
// bits.
Fields SampleFields() {
  return {
      .name = "Harbour Inn",
      .initials = "HI",
      .key = {1, 2, 3, 4},
      .level = 2,
      .isActive = 1,
      .terms = -30,
      .page = 40000,
      .number = 100234,
      .modTime = 1700000000,
      .copies = 3,
      .style = -2,
      .status = 300,
      .rate = 7.25F,
      .opened = DateType32::FromFields(1999, 12, 31),
      .due = DateType32::FromFields(2040, 2, 29),
      .limit = BalCreate(kBalPlus, 5000, 0),
      .balance = BalCreate(kBalMinus, 1234, 56),
      .account = Element(17),
      .customer = Element(70000),
      .cleared = 1,
      .printed = 0,
      .priority = 5,
      .region = 1000,
      .colour = 4000,
      .grid = {{1, 2, 3}, {4, 5, 6}},
      .reminderCount = 2,
      .lineCount = 2,
      .reminders = {DateType32::FromFields(2040, 3, 15), DateType32::FromFields(2040, 3, 31)},
  };
}

}  // namespace

// Stores a record and reads it back into another that has arrays of its own, then compares the
// two.
bool DoDataDictTest() {
  const DataDictInfo info(dictionary, sizeof(Record));

  std::vector<int32_t> monthTotals = {120, -45};
  std::vector<Line> lines = {{Element(5), BalCreate(kBalPlus, 19, 99), {1, 2}},
                             {Element(6), BalCreate(kBalPlus, 0, 1), {3, 4}}};
  // The record borrows the storage of both vectors, so they must not be resized while it is in
  // use.
  Record original{SampleFields(), monthTotals.data(), lines.data()};
  const int16_t size = info.GetDynDiskSize(&original);
  std::vector<char> stored(size);
  info.MemToDisk(stored.data(), &original, 0);

  std::vector<int32_t> monthTotalsRead(kMonths);
  // Fields() value-initialises the copy. The third reminder lies beyond reminderCount and
  // therefore starts out equal to the one that the sample omits.
  Record copy{Fields(), monthTotalsRead.data(), nullptr};
  // The number of lines is not known before this read has filled lineCount, so lines is still null
  // here.
  info.DiskToMem(&copy, stored.data(), size, 0, true);
  std::vector<Line> linesRead(copy.lineCount);
  copy.lines = linesRead.data();
  // Now that lines has room for lineCount elements, the same bytes are read a second time.
  info.DiskToMem(&copy, stored.data(), size, 0, false);

  // The comparison as Fields passes over the pointers, which differ between the two records; the
  // vectors compare what they point to.
  return static_cast<Fields&>(copy) == original && monthTotalsRead == monthTotals && linesRead == lines;
}
