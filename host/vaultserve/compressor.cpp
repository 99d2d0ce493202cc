#include "vaultserve/compressor.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/imports/field_dictionary.h"

namespace Host {
namespace {

constexpr uint8_t kFormat = 1;

#pragma pack(push, 1)
struct Header {
  uint8_t format;
  uint16_t bodySize;
  uint16_t checksum;
};
#pragma pack(pop)
static_assert(sizeof(Header) == 5);

// The byte that leads each item of the body.
constexpr uint8_t kShortField = 0x40;  // Plus the length less 1. Below it: that many empty fields, plus 1.
constexpr uint8_t kLongField = 0x80;   // Plus the high bits of the length; the low byte follows.
constexpr size_t kLongestRun = kShortField;
constexpr size_t kLongestShortField = kLongField - kShortField;

// Fletcher's, modulo 255. The sums cannot overflow within a record.
uint16_t Checksum(std::string_view body) {
  uint64_t sum = 0, sumOfSums = 0;
  for (const char byte : body) {
    sum += static_cast<uint8_t>(byte);
    sumOfSums += sum;
  }
  return static_cast<uint16_t>(sumOfSums % 255 << 8 | sum % 255);
}

// The first entry from `field` on that has bytes, or the end entry. A directive has none.
const DataListField* SkipDirectives(const DataListField* field) {
  while (field->letter != kDataListEnd && (field->address == nullptr || field->size <= 0)) ++field;
  return field;
}

std::string_view WithoutTrailingZeros(const DataListField& field) {
  const std::string_view bytes(static_cast<const char*>(field.address), field.size);
  return bytes.substr(0, bytes.find_last_not_of('\0') + 1);
}

// Calls `take` with the bytes of each field of `body`. False when the body is malformed or `take` says so.
template <typename Take>
bool ForEachStoredField(std::string_view body, Take take) {
  while (!body.empty()) {
    const auto lead = static_cast<uint8_t>(body.front());
    body.remove_prefix(1);
    if (lead < kShortField) {
      for (int empty = 0; empty <= lead; ++empty) take(std::string_view());
      continue;
    }
    size_t length = lead - kShortField + 1;
    if (lead >= kLongField) {
      if (body.empty()) return false;
      length = (lead - kLongField) << 8 | static_cast<uint8_t>(body.front());
      body.remove_prefix(1);
    }
    if (length > body.size() || !take(body.substr(0, length))) return false;
    body.remove_prefix(length);
  }
  return true;
}

bool FitsFields(std::string_view body, const DataListField* field) {
  return ForEachStoredField(body, [&](std::string_view bytes) {
    field = SkipDirectives(field);
    return field->letter == kDataListEnd || bytes.size() <= static_cast<size_t>((field++)->size);
  });
}

void FillFields(std::string_view body, const DataListField* field) {
  const auto fillNext = [&](std::string_view bytes) {
    field = SkipDirectives(field);
    if (field->letter == kDataListEnd) return true;
    auto* to = static_cast<char*>(field->address);
    std::memset(to + bytes.copy(to, bytes.size()), 0, field->size - bytes.size());
    ++field;
    return true;
  };
  ForEachStoredField(body, fillNext);
  while (field->letter != kDataListEnd) fillNext({});
}

}  // namespace

int CompressFields(void* out, const DataListField* fields) {
  constexpr size_t kRoom = MAX_CI_RECORD_SIZE - sizeof(Header);
  char* const body = static_cast<char*>(out) + sizeof(Header);
  size_t used = 0;
  size_t run = 0;  // The empty fields that the last byte of the body stands for.

  for (auto* field = SkipDirectives(fields); field->letter != kDataListEnd;
       field = SkipDirectives(field + 1)) {
    const std::string_view bytes = WithoutTrailingZeros(*field);
    if (bytes.empty() && run > 0 && run < kLongestRun) {
      body[used - 1] = static_cast<char>(run++);
      continue;
    }

    const bool isLong = bytes.size() > kLongestShortField;
    if (used + (isLong ? 2 : 1) + bytes.size() > kRoom) return -1;
    if (isLong) {
      body[used++] = static_cast<char>(kLongField + (bytes.size() >> 8));
      body[used++] = static_cast<char>(bytes.size());
    } else {
      body[used++] = static_cast<char>(bytes.empty() ? 0 : kShortField + bytes.size() - 1);
    }
    used += bytes.copy(body + used, bytes.size());
    run = bytes.empty() ? 1 : 0;
  }

  const Header header{kFormat, static_cast<uint16_t>(used), Checksum({body, used})};
  std::memcpy(out, &header, sizeof header);
  return static_cast<int>(sizeof header + used);
}

std::optional<size_t> DecompressFields(std::span<const char> compressed, const DataListField* fields) {
  Header header;
  if (compressed.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, compressed.data(), sizeof header);
  if (header.format != kFormat || header.bodySize > compressed.size() - sizeof header) return std::nullopt;

  const std::string_view body(compressed.data() + sizeof header, header.bodySize);
  if (Checksum(body) != header.checksum || !FitsFields(body, fields)) return std::nullopt;
  FillFields(body, fields);
  return sizeof header + body.size();
}

}  // namespace Host
