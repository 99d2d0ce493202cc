#include "vxtools/records/buffers/data_dict.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "records/buffers/stored_bytes.h"
#include "support/recorders.h"
#include "vxbasekit/bal_type.h"
#include "vxhost/list_refresh.h"
#include "vxtools/records/imports/attribute_container.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/values/date_type.h"

namespace {

using testing::ElementsAre;
using Dictionary = std::vector<VXDataDict>;

// A dictionary, its information and a buffer over `mem`.
struct Described : private Dictionary, DataDictInfo, DataDictRecordBuffer {
  Described(void* mem, size_t memSize, Dictionary entries)
      : Dictionary((entries.push_back({}), std::move(entries))),
        DataDictInfo(data(), static_cast<int32_t>(memSize)),
        DataDictRecordBuffer(mem, *this) {}
  template <typename Record>
  Described(Record& record, Dictionary entries) : Described(&record, sizeof record, std::move(entries)) {}
  using DataDictRecordBuffer::GetModTime;
};

// The stored form in both orders, by the buffer and by Swap alike.
void ExpectStoredAs(Described& record, const std::string& native, const std::string& flipped) {
  EXPECT_EQ(Hex(Stored(record)), native);
  EXPECT_EQ(Hex(Stored(record, true)), flipped);
  std::string bytes = Unhex(native);
  EXPECT_EQ(record.Swap(bytes.data(), true), bytes.data() + bytes.size());
  EXPECT_EQ(Hex(bytes), flipped);
  record.Swap(bytes.data(), false);
  EXPECT_EQ(Hex(bytes), native);
}

TEST(DataDict, EachTypeHasTheStoredWidthOfTheFileFormat) {
  struct Case {
    std::vector<int> types;
    intptr_t info;
    int16_t width;
  };
  const Case cases[] = {{{1, 5, 15, 26, 34, 35, 40}, 7, 7},
                        {{1, 5, 15, 26, 34, 35, 40}, -3, 0},
                        {{17}, 7, 14},
                        {{17}, 20000, INT16_MAX},
                        {{19, 20}, 7, 1},
                        {{2, 3, 9, 38, 43, 44}, 7, 2},
                        {{4, 6, 8, 10, 16, 18, 39}, 7, 4},
                        {{37}, 7, 5},
                        {{11}, 7, 6},
                        {{12}, 7, 9},
                        {{13, 22}, 2, 2},
                        {{13, 22}, 0, 4},
                        {{13, 22}, 3, 4},
                        {{14}, EnumKind(1, 4), 1},
                        {{14}, 0, 2},
                        {{0, 7, 21, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 36, 41, 42, 45, -1}, 7, 0}};
  for (const auto& [types, info, width] : cases) {
    for (const int type : types) {
      const VXDataDict entry{VXDataDictType(type), info};
      EXPECT_EQ(DataDictEntryToDiskSize(&entry), width) << type << " " << info;
    }
  }
}

TEST(DataDict, ConvertsPlainFieldsInBothDirectionsAndOrders) {
  struct Case {
    std::vector<int> types;
    int info;
    const char *memory, *native, *flipped;
  };
  const Case cases[] = {
      {{1, 15, 35, 40}, 3, "01 02 03", "01 02 03", "01 02 03"},
      {{17}, 2, "01 02 03 04", "01 02 03 04", "02 01 04 03"},
      {{2, 3, 38, 44, 13}, 2, "01 02", "01 02", "02 01"},
      {{4, 6, 8, 10, 16, 13}, 0, "01 02 03 04", "01 02 03 04", "04 03 02 01"},
      {{19, 20}, 0, "81", "81", "81"},
      {{37}, 0, "01 02 03 04 05", "01 02 03 04 05", "04 03 02 01 05"},
      {{9}, 0, "05 03 E8 07", "65 F8", "F8 65"},
      {{12}, 0, "01 01 02 03 04 05 06 07 08", "01 01 02 03 04 05 06 07 08", "01 08 07 06 05 04 03 02 01"},
      {{14}, 0, "FE FF FF FF", "FE FF", "FF FE"},
      {{14}, EnumKind(1, 2), "80 FF", "80", "80"},
      {{14}, EnumKind(4, 1), "80", "80 FF FF FF", "FF FF FF 80"},
      {{5, 26}, 2, "00", "00 00", "00 00"},
      {{7}, 2, "00", "", ""},
  };
  for (const Case& c : cases) {
    for (const int type : c.types) {
      SCOPED_TRACE(type);
      const std::string bytes = Unhex(c.memory);
      std::vector<char> memory(bytes.begin(), bytes.end());
      Described record(memory.data(), memory.size(), {{VXDataDictType(type), c.info, 0}});
      ExpectStoredAs(record, c.native, c.flipped);
      for (const bool flip : {false, true}) {
        std::ranges::fill(memory, 0);
        EXPECT_TRUE(Load(record, Unhex(flip ? c.flipped : c.native), flip));
        EXPECT_EQ(Hex({memory.data(), memory.size()}), c.memory);
      }
    }
  }
}

TEST(DataDict, StoresOldDatesAndAmounts) {
  struct Record {
    DateType32 date = DateType32::FromFields(2030, 6, 15);
    BalType amount = BalCreate(kBalMinus, 12, 34);
  } memory;
  Described record(memory, {{VXDL_FIELD_DATE16, 0, 0}, {VXDL_FIELD_LEGACY_AMOUNT, 0, 4}});
  ExpectStoredAs(record, "CF FE D2 04 00 00 00 02", "FE CF 00 00 04 D2 02 00");
  memory = {{}, {}};
  Load(record, Unhex("FE CF 00 00 04 D2 02 00"), true);
  EXPECT_EQ(memory.date, DateType32::FromFields(2027, 6, 15));
  EXPECT_EQ(memory.amount, BalCreate(kBalMinus, 12, 34));
}

TEST(DataDict, StoresObjectsAsTheirRecordNumbers) {
  struct Element : CAbstractEdListElement {
    void SetRecNumFromDisk(int32_t recNum) override {
      EXPECT_TRUE(Host::ListRefreshIsSuspended());
      CAbstractEdListElement::SetRecNumFromDisk(recNum);
    }
  } element;
  Described wide(element, {{VXDL_FIELD_LIST_ELEMENT}}), narrow(element, {{VXDL_FIELD_SHORT_LIST_ELEMENT}});
  Load(wide, Unhex("01 02 03 04"));
  ExpectStoredAs(wide, "01 02 03 04", "04 03 02 01");
  Load(narrow, Unhex("FE FF"));
  EXPECT_EQ(element.GetRecNum(), -2);
  Load(narrow, Unhex("7D 02"), true);
  EXPECT_EQ(Hex(Stored(narrow)), "00 00") << "32002 means no element";
  EXPECT_FALSE(Host::ListRefreshIsSuspended());

  struct : CAttributeContainerBase {
  } attributes;
  Described container(attributes, {{VXDL_FIELD_ATTRIBUTES}});
  Load(container, Unhex("00 00 01 02"), true);
  EXPECT_EQ(attributes.GetRecNum(), 0x102);
  ExpectStoredAs(container, "02 01 00 00", "00 00 01 02");
}

TEST(DataDict, ATextEndsWithinItsField) {
  Util::TString text = "abcdef";
  Described record(text, {{VXDL_FIELD_TSTRING, 4}, {VXDL_FIELD_FILLER, 1}});
  ExpectStoredAs(record, "61 62 63 00 00", "61 62 63 00 00");
  Load(record, "wxyz!");
  EXPECT_EQ(text, "wxyz");
}

TEST(DataDict, AFieldThatWasNeverSetIsStoredAsZero) {
  uint16_t variable = 0xCDCD;
  static const uint16_t kConstant = 0xCDCD;
  Described record(variable, {{VXDL_FIELD_USHORT}});
  EXPECT_EQ(Hex(Stored(record)), "00 00");
  EXPECT_EQ(variable, 0);
  record.ResetData(const_cast<uint16_t*>(&kConstant));
  EXPECT_EQ(Hex(Stored(record)), "00 00");
}

TEST(DataDict, PacksBitGroupsAndNeverReversesThem) {
  struct Record {
    uint8_t a;
    char b;
    int16_t c;
    int32_t d;
    uint8_t flags[3];
  } memory = {5, -1, 0x13, 0x70ABC, {1, 0, 1}};
  Described record(memory, {{VXDL_FIELD_BITS_BEGIN},
                            {VXDL_FIELD_BITS_UCHAR, 3, offsetof(Record, a)},
                            {VXDL_FIELD_BITS_SHORT, 5, offsetof(Record, c)},
                            {VXDL_FIELD_BITS_CHAR, 2, offsetof(Record, b)},
                            {VXDL_FIELD_BITS_UNUSED, 6},
                            {VXDL_FIELD_BITS_LONG, 16, offsetof(Record, d)},
                            {VXDL_FIELD_BITS_END, 0},
                            {VXDL_FIELD_BITS_BEGIN},
                            {VXDL_FIELD_ARRAY_FIXED, 3, offsetof(Record, flags)},
                            {VXDL_FIELD_BITS_UCHAR, 1, 0},
                            {VXDL_FIELD_ARRAY_END, 1},
                            {VXDL_FIELD_BITS_END, 2}});
  ExpectStoredAs(record, "9D 03 BC 0A 05 00", "9D 03 BC 0A 05 00");

  std::vector<char> exact(record.GetDiskSize());
  record.MemToDisk(exact.data(), &memory, 0);
  memory = {.d = -1};
  record.DiskToMem(&memory, exact.data(), 6, 0, false);
  EXPECT_THAT((std::array<int, 4>{memory.a, memory.b, memory.c, memory.d}), ElementsAre(5, 3, 0x13, 0xABC));
  EXPECT_THAT(memory.flags, ElementsAre(1, 0, 1));
}

const Dictionary kFourShorts = {
    {VXDL_FIELD_SHORT, 0, 0}, {VXDL_FIELD_SHORT, 0, 2}, {VXDL_FIELD_SHORT, 0, 4}, {VXDL_FIELD_SHORT, 0, 6}};

TEST(DataDict, RecordsAndStructuresOfDifferentAgesMeet) {
  int16_t memory[4] = {-1, -1, -1, -1};
  Described record(memory, kFourShorts);
  const std::string stored = Unhex("01 00 02 00 03 00 04 00");
  int fields = 0;
  record.DiskToMem(memory, stored.data(), 5, 0, &fields, false);
  EXPECT_THAT(memory, ElementsAre(1, 2, -1, -1)) << "half a field is no field";
  EXPECT_EQ(fields, 2);

  DataDictRecordBuffer older(memory, record, 6);
  Load(older, stored);
  EXPECT_THAT(memory, ElementsAre(1, 2, 3, -1));
  EXPECT_EQ(Hex(Stored(older)), "01 00 02 00 03 00 00 00");

  char disk[8] = {};
  int size = 0;
  EXPECT_EQ(record.MemToDisk(disk, memory, 0, 1, &size), disk + 2);
  EXPECT_EQ(Hex({disk, 4}), "01 00 00 00");
  EXPECT_EQ(size, 2);
}

// A record of plain numbers is copied whole in the machine's order, but an array of them is still every
// record, in either order.
TEST(DataDict, ReadsAndWritesArraysOfRecords) {
  const struct {
    bool flip;
    const char *stored, *delivered;
  } kOrders[] = {{true, "00 02 00 04 00 06", "00 07 00 08"}, {false, "02 00 04 00 06 00", "07 00 08 00"}};
  for (const auto& [flip, stored, delivered] : kOrders) {
    int16_t memory[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    Described record(memory[0], {{VXDL_FIELD_SHORT, 0, 2}});
    EXPECT_EQ(Hex(Stored(record, flip, 3)), stored) << flip;
    EXPECT_TRUE(record.ReleaseArrayAndFlipReadBufferPtr(flip, Deliver(record, Unhex(delivered)), 3));
    EXPECT_THAT(memory, ElementsAre(ElementsAre(1, 7), ElementsAre(3, 8), ElementsAre(5, 6))) << flip;
  }

  std::vector<int16_t> many(15001);
  Described one(many[0], {{VXDL_FIELD_SHORT}});
  EXPECT_EQ(Stored(one, false, 15000).size(), 30000U);
  EXPECT_EQ(Stored(one, false, 15001), kRefused);
}

struct Invoice {
  int32_t number;  // Stored last, so that the count's two offsets differ.
  int16_t count;
  int16_t lines[2];
  int16_t guard;
  int16_t* linesPtr;
};

Dictionary InvoiceDictionary(VXDataDictType array) {
  const bool within = array == VXDL_FIELD_ARRAY_DYNAMIC;
  return {{VXDL_FIELD_SHORT, 0, offsetof(Invoice, count)},
          {array, offsetof(Invoice, count),
           uint16_t(within ? offsetof(Invoice, lines) : offsetof(Invoice, linesPtr))},
          {VXDL_FIELD_SHORT, 0, 0},
          {VXDL_FIELD_ARRAY_END, sizeof(int16_t)},
          {VXDL_FIELD_LONG, 0, offsetof(Invoice, number)},
          {VXDL_FIELD_SHORT, 0, offsetof(Invoice, guard)}};
}

TEST(DataDict, DynamicArraysStoreAsManyElementsAsTheirCountSays) {
  for (const auto type :
       {VXDL_FIELD_ARRAY_DYNAMIC, VXDL_FIELD_ARRAY_DYNAMIC_PTR, VXDL_FIELD_ARRAY_RESIZED_PTR}) {
    Invoice invoice = {9, 2, {5, 6}, 1, invoice.lines};
    Described record(invoice, InvoiceDictionary(type));
    EXPECT_TRUE(record.IsDynamic());
    EXPECT_EQ(record.GetDiskSize(), 8);
    ExpectStoredAs(record, "02 00 05 00 06 00 09 00 00 00 01 00", "00 02 00 05 00 06 00 00 00 09 00 01");
    invoice.count = 0;
    ExpectStoredAs(record, "00 00 09 00 00 00 01 00", "00 00 00 00 00 09 00 01");
    invoice.count = 15000;
    EXPECT_EQ(Stored(record), kRefused);

    Load(record, Unhex("FF FF 07 00 00 00"));
    EXPECT_EQ(invoice.number, 7) << "a negative count is no elements";
  }
}

TEST(DataDict, TheCountCanBeReadFirstAndTheElementsAfterIt) {
  Invoice invoice{};
  Described record(invoice, InvoiceDictionary(VXDL_FIELD_ARRAY_DYNAMIC_PTR));
  const int16_t size = Deliver(record, Unhex("00 03 00 05 00 06 00 07 00 00 00 09"));
  invoice.linesPtr = invoice.lines;
  EXPECT_TRUE(record.ReleaseAndFlipReadBufferPtrNoDyn(true, size));
  EXPECT_EQ(invoice.number, 9);
  EXPECT_THAT(invoice.lines, ElementsAre(0, 0));

  std::vector<int16_t> lines(invoice.count);
  invoice.linesPtr = lines.data();
  EXPECT_TRUE(record.ReleaseAndFlipReadBufferPtr(true, size));
  EXPECT_THAT(lines, ElementsAre(5, 6, 7));

  invoice = {};
  record.ReleaseAndFlipReadBufferPtr(true, size);
  EXPECT_EQ(invoice.number, 9) << "elements behind a null pointer are passed over";
}

TEST(DataDict, AStoredCountCannotMakeAnArrayOverrunItsNeighbours) {
  Invoice invoice = {.guard = 77};
  Described record(invoice, InvoiceDictionary(VXDL_FIELD_ARRAY_DYNAMIC));
  Load(record, Unhex("04 00 01 00 02 00 03 00 04 00 09 00 00 00"));
  EXPECT_THAT(invoice.lines, ElementsAre(1, 2));
  EXPECT_EQ(invoice.guard, 77);
  EXPECT_EQ(invoice.number, 9);
}

// Groups of numbers, each of them resized by the read.
struct Group {
  int16_t count;
  void* items;
};

template <typename Item>
void* Resize(int16_t count, void* old) {
  EXPECT_EQ(old, nullptr);
  static std::vector<std::vector<Item>> blocks;
  return blocks.emplace_back(count).data();
}

Dictionary NestedDictionary(VXDataDictType outer) {
  return {{VXDL_FIELD_SHORT, 0, 0},
          {VXDL_FIELD_ARRAY_RESIZER, reinterpret_cast<intptr_t>(&Resize<Group>)},
          {outer, 0, offsetof(Group, items)},
          {VXDL_FIELD_SHORT, 0, 0},
          {VXDL_FIELD_ARRAY_RESIZER, reinterpret_cast<intptr_t>(&Resize<int16_t>)},
          {VXDL_FIELD_ARRAY_RESIZED_PTR, 0, offsetof(Group, items)},
          {VXDL_FIELD_SHORT, 0, 0},
          {VXDL_FIELD_ARRAY_END, sizeof(int16_t)},
          {VXDL_FIELD_ARRAY_END, sizeof(Group)},
          {VXDL_FIELD_BYTE, 0, 2}};
}

TEST(DataDict, NestedArraysTakeTheirCountsFromTheirOwnElement) {
  const std::string stored = "03 00 01 00 0A 00 00 00 02 00 0B 00 0C 00 63";
  Group top{};
  Described record(top, NestedDictionary(VXDL_FIELD_ARRAY_RESIZED_PTR));
  record.ReleaseAndFlipReadBufferPtrNoDyn(false, Deliver(record, Unhex(stored)));
  ExpectStoredAs(record, stored, "00 03 00 01 00 0A 00 00 00 02 00 0B 00 0C 63");

  Support::EventRecorder log;
  for (const bool noDyn : {true, false}) {
    Group header{};
    Described passedOver(header, NestedDictionary(VXDL_FIELD_ARRAY_DYNAMIC_PTR));
    passedOver.DiskToMem(&header, Unhex(stored).data(), 15, 0, noDyn);
    EXPECT_EQ(reinterpret_cast<char*>(&header)[2], 0x63) << "the field after the array stays in step";
    EXPECT_EQ(log.HasFailedCheck("pMemPtr"), !noDyn);
  }
}

// Each call, and room for exactly the count that it asks for.
std::vector<std::pair<int16_t, void*>> resizes;

void* ResizeLines(int16_t count, void* old) {
  static std::vector<std::unique_ptr<int16_t[]>> blocks;
  resizes.emplace_back(count, old);
  return blocks.emplace_back(std::make_unique<int16_t[]>(count)).get();
}

TEST(DataDict, AResizedArrayAlwaysHasRoomForTheCountThatWasRead) {
  Dictionary dict = InvoiceDictionary(VXDL_FIELD_ARRAY_RESIZED_PTR);
  dict.insert(dict.begin() + 1, {VXDL_FIELD_ARRAY_RESIZER, reinterpret_cast<intptr_t>(&ResizeLines)});
  struct Case {
    const char* stored;
    int16_t count;
    bool resized;
    const char* storedBack;
  };
  const Case cases[] = {
      {"03 00 01 00 02 00 03 00 09 00 00 00", 3, true, "03 00 01 00 02 00 03 00 09 00 00 00 01 00"},
      {"03 00 01 00", 3, true, "03 00 01 00 00 00 00 00 04 00 00 00 01 00"},
      {"03 00", 3, true, "03 00 00 00 00 00 00 00 04 00 00 00 01 00"},
      {"03", 1, false, "01 00 05 00 04 00 00 00 01 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::vector<int16_t> one = {5};
    Invoice invoice = {4, 1, {}, 1, one.data()};
    Described record(invoice, dict);
    resizes.clear();
    Load(record, Unhex(c.stored));
    EXPECT_EQ(invoice.count, c.count);
    std::vector<std::pair<int16_t, void*>> expected;
    if (c.resized) expected.emplace_back(c.count, one.data());
    EXPECT_EQ(resizes, expected);
    EXPECT_EQ(Hex(Stored(record)), c.storedBack);
  }
}

// The sanitizers are the judge here.
TEST(DataDict, SurvivesRandomBytes) {
  Support::EventRecorder log;
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    std::vector<char> stored(random() % 40);
    for (char& byte : stored) byte = static_cast<char>(random() % 3 == 0 ? random() : random() % 2);

    const auto invoice = std::make_unique<Invoice>();
    Described within(*invoice, InvoiceDictionary(VXDL_FIELD_ARRAY_DYNAMIC));
    within.DiskToMem(invoice.get(), stored.data(), int16_t(stored.size()), 0, false);
    ASSERT_EQ(invoice->linesPtr, nullptr);
    Stored(within, true);

    if (stored.size() > 1) stored[1] = 0;
    Group top{};
    Described nested(top, NestedDictionary(VXDL_FIELD_ARRAY_RESIZED_PTR));
    nested.DiskToMem(&top, stored.data(), int16_t(stored.size()), 0, false);
    Stored(nested, true);
  }
}

// A record buffer copies a whole record of numbers and bytes in a few runs; DiskToMem and MemToDisk walk it
// field by field. Both must leave the same bytes, also where a field is converted, where fields share memory,
// where a number was never set, and where the record or the memory is short.
TEST(DataDict, ABufferConvertsWhatTheFieldWalksConvert) {
  struct Kind {
    VXDataDictType type;
    int maxInfo;  // 0: the info is 0.
  };
  constexpr Kind kKinds[] = {
      {VXDL_FIELD_STRING, 12}, {VXDL_FIELD_BYTE, 0},      {VXDL_FIELD_SHORT, 0},
      {VXDL_FIELD_USHORT, 0},  {VXDL_FIELD_LONG, 0},      {VXDL_FIELD_MOD_TIME, 0},
      {VXDL_FIELD_AMOUNT, 0},  {VXDL_FIELD_DURATION, 0},  {VXDL_FIELD_FILLER, 3},
      {VXDL_FIELD_RETIRED, 3}, {VXDL_FIELD_DIRECTIVE, 0}, {VXDL_FIELD_WIDE_STRING, 4},
      {VXDL_FIELD_DATE16, 0},  {VXDL_FIELD_INT, 0},
  };
  constexpr size_t kStructure = 96;
  std::mt19937 random(7);
  const auto below = [&](size_t limit) { return limit > 0 ? random() % limit : 0; };

  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    // Mostly fields end to end, with now and then a gap or an overlap; converted fields now and then.
    Dictionary fields;
    size_t offset = 0;
    for (size_t count = 1 + below(7); fields.size() < count;) {
      const Kind kind = kKinds[below(round % 4 == 0 ? std::size(kKinds) : std::size(kKinds) - 2)];
      const int info = kind.maxInfo > 0 ? 1 + static_cast<int>(below(kind.maxInfo)) : 0;
      if (below(5) == 0) offset = below(kStructure - 24);
      fields.push_back({kind.type, info, static_cast<uint16_t>(offset)});
      offset += below(6) == 0 ? below(4) : DataDictEntryToDiskSize(&fields.back());
      if (offset > kStructure - 24) offset = 0;
    }
    const int32_t memSize = below(3) == 0 ? static_cast<int32_t>(below(kStructure)) : int32_t{kStructure};

    std::array<char, kStructure> before;
    for (char& byte : before) byte = static_cast<char>(below(3) == 0 ? 0xCD : random());
    std::array<char, kStructure> byBuffer = before, byWalk = before;
    Described described(byWalk.data(), kStructure, fields);
    DataDictRecordBuffer buffer(byBuffer.data(), described, memSize);
    std::string stored(std::max<int64_t>(described.GetDiskSize() + 2 - int64_t(below(5)), 0), '\0');
    for (char& byte : stored) byte = static_cast<char>(random());

    ASSERT_TRUE(Load(buffer, stored));
    described.DiskToMem(byWalk.data(), stored.data(), static_cast<int16_t>(stored.size()), memSize, false);
    ASSERT_EQ(Hex({byBuffer.data(), kStructure}), Hex({byWalk.data(), kStructure}));

    // The same from bytes that stay where the database holds them.
    std::array<char, kStructure> inPlace = before;
    DataDictRecordBuffer fromStored(inPlace.data(), described, memSize);
    int16_t room = 0;
    void* area = fromStored.GetReadBufferPtr(&room);
    ASSERT_TRUE(fromStored.ReleaseAndFlipReadBufferPtrFrom(false, area, stored.data(),
                                                           static_cast<int16_t>(stored.size())));
    ASSERT_EQ(Hex({inPlace.data(), kStructure}), Hex({byWalk.data(), kStructure}));
    ASSERT_EQ(fromStored.GetExtractedSize(), buffer.GetExtractedSize());

    byBuffer = byWalk = before;
    std::string walked(described.GetDiskSize(), '\0');
    described.MemToDisk(walked.data(), byWalk.data(), memSize);
    ASSERT_EQ(Hex(Stored(buffer)), Hex(walked));
    ASSERT_EQ(Hex({byBuffer.data(), kStructure}), Hex({byWalk.data(), kStructure}));
  }
}

TEST(DataDict, OffsetGroupsAreAppliedOnce) {
  VXDataDict dict[] = {{VXDL_FIELD_OFFSET_GROUP, kOffsetGroupOpen, 4},
                       {VXDL_FIELD_SHORT, 0, 2},
                       {VXDL_FIELD_OFFSET_GROUP, kOffsetGroupOpen, 8},
                       {VXDL_FIELD_SHORT, 0, 2},
                       {VXDL_FIELD_OFFSET_GROUP, kOffsetGroupClose},
                       {VXDL_FIELD_SHORT, 0, 0},
                       {VXDL_FIELD_OFFSET_GROUP, kOffsetGroupClose},
                       {VXDL_FIELD_SHORT, 0, 2},
                       {}};
  const DataDictInfo first(dict, 16), second(dict, 16);
  EXPECT_THAT((std::array{dict[1].offset, dict[3].offset, dict[5].offset, dict[7].offset}),
              ElementsAre(6, 14, 4, 2));

  Support::EventRecorder log;
  Described(nullptr, 0, {{VXDL_FIELD_OFFSET_GROUP, kOffsetGroupClose}});
  EXPECT_TRUE(log.HasFailedCheck("stack > 0"));
  Described(nullptr, 0, Dictionary(OFFSET_STACK_MAX, {VXDL_FIELD_OFFSET_GROUP}));
  EXPECT_FALSE(log.HasFailedCheck("stack < OFFSET_STACK_MAX"));
  Described(nullptr, 0, Dictionary(OFFSET_STACK_MAX + 1, {VXDL_FIELD_OFFSET_GROUP}));
  EXPECT_TRUE(log.HasFailedCheck("stack < OFFSET_STACK_MAX"));
}

TEST(DataDict, AFaultyDictionaryIsLoggedAndNotStored) {
  const std::pair<Dictionary, const char*> cases[] = {
      {{{VXDL_FIELD_ARRAY_FIXED, 2}, {VXDL_FIELD_SHORT}, {VXDL_FIELD_ARRAY_END, 0}},
       ": VXDL_FIELD_ARRAY_END with no array size in info field"},
      {{{VXDL_FIELD_ARRAY_FIXED, 2}, {VXDL_FIELD_SHORT}},
       ": starting VXDL_FIELD_ARRAY_ with No ending VXDL_FIELD_ARRAY_END"},
      {{{VXDL_FIELD_ARRAY_END, 2}, {VXDL_FIELD_SHORT}}, ": extra VXDL_FIELD_ARRAY_END"}};
  int32_t memory = 1;
  for (const auto& [entries, message] : cases) {
    Support::EventRecorder log;
    Described record(memory, entries);
    EXPECT_THAT(log.Texts(), ElementsAre(message));
    EXPECT_EQ(Stored(record), kRefused);
  }

  Support::EventRecorder log;
  const DataDictInfo none(nullptr, 4);
  DataDictRecordBuffer buffer(&memory, none);
  EXPECT_TRUE(Load(buffer, "abcd"));
  EXPECT_EQ(Stored(buffer), "");
  EXPECT_EQ(none.DiskToMem(&memory, "abcd", 4, 0, false), nullptr);
  EXPECT_TRUE(log.HasFailedCheck("m_pDataDict"));
  EXPECT_EQ(memory, 1);
}

TEST(DataDict, ComparesModificationTimes) {
  int32_t memory[2] = {1, 7};
  Described timed(memory, {{VXDL_FIELD_LONG, 0, 0}, {VXDL_FIELD_MOD_TIME, 0, 4}});
  EXPECT_EQ(timed.CheckModTime(7), kModTimeMatches);
  EXPECT_EQ(timed.CheckModTime(8), kModTimeDiffers);
  EXPECT_EQ(timed.CheckModTime(kNoModTime), kModTimeDiffers);
  memory[1] = kNoModTime;
  EXPECT_EQ(timed.CheckModTime(kNoModTime), kModTimeAbsent);
  EXPECT_EQ(Described(memory, {{VXDL_FIELD_LONG}}).GetModTime(), kNoModTime);
}

TEST(DataDict, TheWalksConvertOneLevelAndMoveTheContextToItsEnd) {
  const VXDataDict dict[] = {
      {VXDL_FIELD_ARRAY_FIXED, 2}, {VXDL_FIELD_BYTE, 0, 1}, {VXDL_FIELD_ARRAY_END, 2}, {}};
  char memory[] = "abcd", disk[3] = {};
  VXDataDictParseContext context{dict + 1, 1};
  int fields = 5;
  EXPECT_EQ(CopyMemToDisk(memory, memory + 4, disk, context, 2, &fields), disk + 2);
  EXPECT_STREQ(disk, "bd");
  EXPECT_EQ(fields, 3);
  EXPECT_EQ(context.entry, dict + 2);

  context = {dict, 0};
  std::memcpy(disk, "xy", 2);
  CopyDiskToMem(memory, memory + 4, disk, disk + 2, context, 0, true, true, &fields);
  EXPECT_STREQ(memory, "axcy");
  EXPECT_EQ(fields, 5);
  EXPECT_EQ(context.index, 3);
}

TEST(DataDict, TheDevelopersExerciseRoundTripsQuietly) {
  Support::EventRecorder log;
  EXPECT_TRUE(DoDataDictTest());
  EXPECT_THAT(log.Texts(), ElementsAre());
}

}  // namespace
