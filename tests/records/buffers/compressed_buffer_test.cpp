#include "vxtools/records/buffers/compressed_buffer.h"

#include <gmock/gmock.h>

#include <random>
#include <vector>

#include "records/buffers/stored_bytes.h"
#include "support/recorders.h"
#include "vxtools/records/results.h"

namespace {

using testing::ElementsAre;

// Each entry as letter, size and offset.
std::string Listed(std::vector<VXDataDict> dict, bool useDiskOffsets) {
  dict.push_back({});
  const std::unique_ptr<DataListField[]> list(CreateDATALISTFromDict(dict.data(), nullptr, useDiskOffsets));
  std::string text;
  int count = 0;
  for (; list[count].letter != kDataListEnd; ++count) {
    text += fmt::format("{}{}@{} ", list[count].letter, list[count].size, uintptr_t(list[count].address));
  }
  EXPECT_EQ(GetNumDataListFields(dict.data()), count + 1);
  return text;
}

struct Customer {
  int32_t number;
  int32_t modTime;
  char name[100];
  bool operator==(const Customer&) const = default;
};

VXDataDict customerDictionary[] = {{VXDL_FIELD_LONG, 0, offsetof(Customer, number)},
                                   {VXDL_FIELD_DIRECTIVE, 1},
                                   {VXDL_FIELD_MOD_TIME, 0, offsetof(Customer, modTime)},
                                   {VXDL_FIELD_STRING, sizeof(Customer::name), offsetof(Customer, name)},
                                   {}};

TEST(DataList, NamesEachTypeByItsLetter) {
  const std::pair<std::vector<int>, const char*> cases[] = {{{1, 15, 34, 40}, "S2@0 "},
                                                            {{2, 9, 38, 43, 44, 13, 22, 14}, "H2@0 "},
                                                            {{3}, "U2@0 "},
                                                            {{4, 8, 10, 16, 18, 39}, "L4@0 "},
                                                            {{6}, "F4@0 "},
                                                            {{11}, "M6@0 "},
                                                            {{37}, "M5@0 "},
                                                            {{12}, "Z9@0 "},
                                                            {{35, 5}, "B2@0 "},
                                                            {{17}, "B4@0 "},
                                                            {{19, 20}, "B1@0 "},
                                                            {{7}, "X242@0 "},
                                                            {{21, 23, 24, 25, 26, 32, 33, 36, 41}, ""}};
  for (const auto& [types, entry] : cases) {
    for (const int type : types) EXPECT_EQ(Listed({{VXDataDictType(type), 2}}, true), entry) << type;
  }

  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  EXPECT_NE(Support::ExitCodeOf([] { Listed({{VXDL_FIELD_INT, 3}}, true); }), Support::kDidNotExit);
  EXPECT_TRUE(log.Has("M=1252") && log.Has("C=315"));
}

TEST(DataList, ListsEveryElementAtItsOwnAddress) {
  const std::vector<VXDataDict> dict = {{VXDL_FIELD_FILLER, 3},          {VXDL_FIELD_DIRECTIVE},
                                        {VXDL_FIELD_ARRAY_FIXED, 2, 10}, {VXDL_FIELD_ARRAY_FIXED, 2, 2},
                                        {VXDL_FIELD_USHORT, 0, 0},       {VXDL_FIELD_ARRAY_END, 4},
                                        {VXDL_FIELD_ARRAY_END, 20},      {VXDL_FIELD_LONG, 0, 4}};
  EXPECT_EQ(Listed(dict, true), "X242@0 U2@3 U2@5 U2@7 U2@9 L4@11 ");
  EXPECT_EQ(Listed(dict, false), "X242@0 U2@12 U2@16 U2@32 U2@36 L4@4 ");
}

TEST(CompressedRecordBuffer, StoresTheDocumentedForm) {
  DataListInfo info(customerDictionary, sizeof(Customer), kNoErrorChecking);
  Customer customer = {258, 0, "Al"};
  CompressedRecordBuffer buffer(&customer, info);
  EXPECT_EQ(Hex(Stored(buffer, true)), "01 07 00 33 8C 41 02 01 00 41 41 6C");

  // A run of empty fields ends at 64, and a field of more than 64 bytes takes a second length byte.
  std::string memory = std::string(64, 'a') + std::string(65, 'b') + '\0';
  std::vector<VXDataDict> dict(65, {VXDL_FIELD_BYTE, 0, uint16_t(memory.size() - 1)});
  dict.insert(dict.end(), {{VXDL_FIELD_BYTES, 64, 0}, {VXDL_FIELD_BYTES, 65, 64}, {}});
  DataListInfo longFields(dict.data(), int32_t(memory.size()), kNoErrorChecking);
  CompressedRecordBuffer fromMemory(memory.data(), longFields);
  const std::string stored = Stored(fromMemory);
  EXPECT_EQ(Hex(stored.substr(0, 3)), "01 86 00");
  EXPECT_EQ(stored.substr(5),
            Unhex("3F 00 7F") + memory.substr(0, 64) + Unhex("80 41") + memory.substr(64, 65));
}

TEST(CompressedRecordBuffer, RandomRecordsRoundTripWithinTheMargin) {
  std::mt19937 random(2);
  for (int round = 0; round < 300; ++round) {
    std::vector<VXDataDict> dict;
    std::vector<char> original;
    for (int fields = 1 + random() % 150; fields > 0; --fields) {
      const size_t width = 1 + random() % (random() % 8 == 0 ? 400 : 4), start = original.size();
      dict.push_back({VXDL_FIELD_BYTES, intptr_t(width), uint16_t(start)});
      original.resize(start + width);
      const size_t used = round % 3 == 0                               ? width
                          : random() % (round % 3 == 1 ? 2 : 100) == 0 ? random() % width
                                                                       : 0;
      std::generate_n(original.begin() + start, used, std::ref(random));
    }
    dict.push_back({});

    // The converting and the raw form take turns.
    std::vector<char> scratch(original.size()), copy(original.size(), '?');
    const auto info = round % 2 ? std::make_unique<DataListInfo>(dict.data(), original.size(), kErrorChecking)
                                : std::make_unique<DataListInfo>(dict.data(), scratch.data(), scratch.size());
    std::vector<char> compressed(info->GetCompressionBufferSize());
    CompressedRecordBuffer from(original.data(), *info), to(copy.data(), *info);
    const int16_t size = CompressBuffer(compressed.data(), from);
    ASSERT_LE(size, info->GetCompressionBufferSize());
    ASSERT_TRUE(DecompressBuffer(to, compressed.data(), size));
    ASSERT_EQ(copy, original);
  }
}

TEST(CompressedRecordBuffer, ACutOrDamagedRecordFailsAndReadsAsZeros) {
  DataListInfo info(customerDictionary, sizeof(Customer), kNoErrorChecking);
  const Customer original = {70000, 12, "Harbour Inn"};
  Customer customer = original;
  CompressedRecordBuffer buffer(&customer, info);
  EXPECT_EQ(buffer.CheckModTime(12), kModTimeMatches);
  const std::string stored = Stored(buffer);

  for (size_t at = 0; at < stored.size(); ++at) {
    std::string damaged = stored;
    damaged[at] ^= 0x10;
    for (const std::string& bytes : {damaged, stored.substr(0, std::max<size_t>(at, 1))}) {
      customer = original;
      EXPECT_FALSE(Load(buffer, bytes)) << at;
      EXPECT_EQ(GetLastDbResult(), kDBDamaged);
      EXPECT_EQ(customer, Customer{});
    }
  }

  EXPECT_TRUE(info.DecompressAndCopyData(stored.data(), stored.size(), false, &customer, 0, nullptr));
  Support::EventRecorder log;
  EXPECT_TRUE(Load(buffer, ""));
  EXPECT_FALSE(DecompressBuffer(buffer, stored.data(), -1));
  EXPECT_FALSE(DecompressBuffer(buffer, stored.data(), MAX_CI_RECORD_SIZE + 1));
  EXPECT_TRUE(log.HasFailedCheck("bufSize >= compressedSize"));
  EXPECT_EQ(customer, original);
}

TEST(CompressedRecordBuffer, StoresArraysRecordAfterRecord) {
  DataListInfo info(customerDictionary, sizeof(Customer), kNoErrorChecking);
  std::vector<Customer> customers(300, {1, 2, "A"}), read(4, {9});
  customers[1] = {3, 4, "Longer name"};
  CompressedRecordBuffer from(customers.data(), info), to(read.data(), info);
  const std::string stored = Stored(from, false, 3);
  EXPECT_TRUE(to.ReleaseArrayAndFlipReadBufferPtr(false, Deliver(to, stored), 4));
  EXPECT_THAT(read, ElementsAre(customers[0], customers[1], customers[2], Customer{9}));
  EXPECT_FALSE(to.ReleaseArrayAndFlipReadBufferPtr(false, stored.size() - 1, 3));

  for (Customer& customer : customers) std::ranges::fill(customer.name, 'x');
  EXPECT_EQ(Stored(from, false, 300), kRefused);
}

TEST(CompressedRecordBuffer, ANestedUserLeavesTheOuterOnesRecordAlone) {
  DataListInfo info(customerDictionary, sizeof(Customer), kNoErrorChecking);
  Customer first = {'1'}, second = {'2'};
  CompressedRecordBuffer outer(&first, info);
  Stored(outer);
  const DataListField* list = info.GetDataList();
  {
    CompressedRecordBuffer inner(&second, info);
    Stored(inner);
    EXPECT_EQ(info.GetCompressionBuffer()[0], '2');
  }
  EXPECT_EQ(info.GetDataList(), list);
  EXPECT_EQ(info.GetCompressionBuffer()[0], '1');

  CompressedRecordBuffer noMemory(nullptr, info);
  EXPECT_EQ(CompressBuffer(nullptr, noMemory), 0);
}

TEST(CompressedRecordBuffer, RefusesWhatItCannotStoreWhole) {
  VXDataDict dynamic[] = {
      {VXDL_FIELD_SHORT}, {VXDL_FIELD_ARRAY_DYNAMIC, 0, 2}, {VXDL_FIELD_BYTE}, {VXDL_FIELD_ARRAY_END, 1}, {}};
  VXDataDict huge[] = {{VXDL_FIELD_BYTES, MAX_CI_RECORD_SIZE}, {}};
  std::vector<char> memory(MAX_CI_RECORD_SIZE, 1), small(10);
  DataListInfo infos[] = {{dynamic, 300, kNoErrorChecking},
                          {huge, MAX_CI_RECORD_SIZE, kNoErrorChecking},
                          {customerDictionary, small.data(), 10}};
  for (DataListInfo& info : infos) {
    Support::EventRecorder log;
    Support::MessageBoxRecorder boxes;
    CompressedRecordBuffer buffer(memory.data(), info);
    EXPECT_LT(CompressBuffer(nullptr, buffer), 0);
    EXPECT_THAT(boxes.Texts(), ElementsAre(testing::EndsWith("C = 42")));
  }
  CompressedRecordBuffer buffer(memory.data(), infos[0]);
  EXPECT_FALSE(Load(buffer, Unhex("01 00 00 00 00")));
}

}  // namespace
