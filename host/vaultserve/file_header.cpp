#include "vaultserve/file_header.h"

#include <sys/stat.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "vaultserve/companions.h"
#include "vaultserve/range_locks.h"

namespace Vaultserve {
namespace {

// The database header: SQLite's magic, and the marks of a company file, which are big-endian.
constexpr size_t kHeaderSize = kCompanyHeaderSize;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr size_t kUserVersionAt = 60;
constexpr size_t kApplicationIdAt = 68;
constexpr size_t kMarksEnd = kApplicationIdAt + 4;

// The log: a header, then frames of a header and a page each. The magic's low bit says whether the checksums
// are over big-endian words.
constexpr uint32_t kLogMagic = 0x377F0682;
constexpr uint32_t kLogVersion = 3007000;
constexpr size_t kLogHeaderSize = 32;
constexpr size_t kLogSaltsAt = 16;
constexpr size_t kLogChecksumAt = 24;
constexpr size_t kFrameHeaderSize = 24;
constexpr size_t kFrameCommitSizeAt = 4;
constexpr size_t kFrameSaltsAt = 8;
constexpr size_t kFrameChecksumAt = 16;
constexpr size_t kSaltsSize = 8;
constexpr uint32_t kSmallestPage = 512;
constexpr uint32_t kLargestPage = 65536;

using Bytes = std::span<const std::byte>;
using Header = std::array<std::byte, kHeaderSize>;

uint32_t BigEndianAt(Bytes bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | std::to_integer<uint32_t>(bytes[offset + i]);
  return value;
}

uint32_t LittleEndianAt(Bytes bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | std::to_integer<uint32_t>(bytes[offset + i]);
  return value;
}

// As many bytes as `into` holds, from `offset` of a file opened for reading only.
bool ReadWhole(const RangeLocks& file, uint64_t offset, std::span<std::byte> into) {
  return file.Read(offset, into.data(), into.size()) == into.size();
}

// The log's running checksum: two sums over pairs of 32-bit words.
class LogChecksum {
 public:
  explicit LogChecksum(bool overBigEndianWords) : m_isBigEndian(overBigEndianWords) {}

  // `bytes` is a whole number of word pairs.
  void Add(Bytes bytes) {
    const auto word = m_isBigEndian ? BigEndianAt : LittleEndianAt;
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      m_first += word(bytes, i) + m_second;
      m_second += word(bytes, i + 4) + m_first;
    }
  }

  // Whether the two words at `offset` hold these sums.
  bool IsStoredAt(Bytes bytes, size_t offset) const {
    return BigEndianAt(bytes, offset) == m_first && BigEndianAt(bytes, offset + 4) == m_second;
  }

 private:
  bool m_isBigEndian;
  uint32_t m_first = 0;
  uint32_t m_second = 0;
};

// The header of the first page as the log's last sound commit leaves it. Nothing when there is no log, when
// no sound commit wrote that page, or when the log cannot be read: SQLite then reads the page from the file.
std::optional<Header> FirstPageInLog(const std::string& logPath) {
  // Anything but a regular file at the name, such as a pipe, is as good as missing.
  RangeLocks log;
  std::array<std::byte, kLogHeaderSize> header;
  const auto isRegular = [&] {
    const std::optional<struct stat> file = log.Status();
    return file && S_ISREG(file->st_mode);
  };
  if (!log.OpenToShare(logPath) || !isRegular() || !ReadWhole(log, 0, header)) return std::nullopt;

  const uint32_t magic = BigEndianAt(header, 0);
  const uint32_t pageSize = BigEndianAt(header, 8);
  const bool isSoundHeader = (magic & ~uint32_t{1}) == kLogMagic && BigEndianAt(header, 4) == kLogVersion &&
                             std::has_single_bit(pageSize) && pageSize >= kSmallestPage &&
                             pageSize <= kLargestPage;
  if (!isSoundHeader) return std::nullopt;
  LogChecksum checksum(magic & 1);
  checksum.Add(Bytes(header).first(kLogChecksumAt));
  if (!checksum.IsStoredAt(header, kLogChecksumAt)) return std::nullopt;

  const Bytes salts = Bytes(header).subspan(kLogSaltsAt, kSaltsSize);
  std::vector<std::byte> frame(kFrameHeaderSize + pageSize);
  const Bytes frameHeader = Bytes(frame).first(kFrameHeaderSize);
  const Bytes page = Bytes(frame).subspan(kFrameHeaderSize);
  std::optional<Header> written, committed;
  for (uint64_t offset = kLogHeaderSize; ReadWhole(log, offset, frame); offset += frame.size()) {
    const uint32_t pageNumber = BigEndianAt(frameHeader, 0);
    if (pageNumber == 0 || !std::ranges::equal(frameHeader.subspan(kFrameSaltsAt, kSaltsSize), salts)) break;
    LogChecksum next = checksum;
    next.Add(frameHeader.first(kFrameSaltsAt));
    next.Add(page);
    if (!next.IsStoredAt(frameHeader, kFrameChecksumAt)) break;
    checksum = next;

    if (pageNumber == 1) std::memcpy(written.emplace().data(), page.data(), kHeaderSize);
    if (BigEndianAt(frameHeader, kFrameCommitSizeAt) != 0) committed = written;
  }
  return committed;
}

bool IsSqliteHeader(Bytes header) {
  const auto magic = std::as_bytes(std::span(kSqliteMagic));
  return header.size() >= magic.size() && std::ranges::equal(header.first(magic.size()), magic);
}

bool IsCompanyHeader(Bytes header) {
  return header.size() >= kMarksEnd && IsSqliteHeader(header) &&
         BigEndianAt(header, kApplicationIdAt) == static_cast<uint32_t>(kApplicationId) &&
         BigEndianAt(header, kUserVersionAt) == static_cast<uint32_t>(kSchemaVersion);
}

}  // namespace

VXDBRetCode CheckCompanyHeader(Bytes header, const std::string& path) {
  // SQLite takes an empty file for a new database, and deletes any log beside it. Of any other file it reads
  // the first page from the log when the log has one.
  if (header.empty()) return kDBNotACompanyFile;
  if (IsCompanyHeader(header)) return kDBOk;
  if (const std::optional<Header> logged = FirstPageInLog(LogPathOf(path))) {
    return IsCompanyHeader(*logged) ? kDBOk : kDBNotACompanyFile;
  }
  return IsSqliteHeader(header) && header.size() < kMarksEnd ? kDBDamaged : kDBNotACompanyFile;
}

}  // namespace Vaultserve
