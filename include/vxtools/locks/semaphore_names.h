// The names under which locks set their semaphores. All the processes that share a company file must build
// the same bytes. A name begins with its own length and its kind, and identifies a semaphore only together
// with a 32-bit value.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(std::endian::native == std::endian::little);

#pragma pack(push, 1)

// A whole list. The value is the list's number.
struct ListSemaphore {
  uint8_t length = 2;
  uint8_t kind = 0x04;
};

// The value is the area's id.
struct FeatureSemaphore {
  explicit FeatureSemaphore(int32_t key) : areaKey(key) {}

  uint8_t length = 6;
  uint8_t kind = 0xA1;
  int32_t areaKey;  // The module's help offset plus the feature's number.
};

// The value is the record's number.
struct RecordSemaphore {
  explicit RecordSemaphore(int32_t tableId, int32_t key = 0) : table(tableId), subKey(key) {}

  uint8_t length = 10;
  uint8_t kind = 0xA2;
  int32_t table;
  int32_t subKey;
};

// The value is the date.
struct TimeCardSemaphore {
  explicit TimeCardSemaphore(int32_t employeeRecNum) : employee(employeeRecNum) {}

  uint8_t length = 6;
  uint8_t kind = 0xA3;
  int32_t employee;
};

// The value is the caller's. The name ends with the last character of the key.
struct TextKeySemaphore {
  static constexpr size_t kLongestKey = 79;

  // `key` must not be longer than that.
  TextKeySemaphore(int32_t tableId, std::string_view key) : table(tableId) {
    length += key.copy(text, kLongestKey);
  }

  uint8_t length = 6;
  uint8_t kind = 0xA5;
  int32_t table;
  char text[kLongestKey + 1] = {};
};

#pragma pack(pop)

static_assert(sizeof(ListSemaphore) == 2 && sizeof(FeatureSemaphore) == 6 && sizeof(RecordSemaphore) == 10 &&
              sizeof(TimeCardSemaphore) == 6 && offsetof(TextKeySemaphore, text) == 6);
