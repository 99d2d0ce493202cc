/*
 * Finds the signature table of a PE file and computes the digest that the signature must match.
 * The constructor walks the headers field by field and keeps them in m_headers; ReadSignature then
 * reads the table, and Digest combines the kept headers with the rest of the file. A check that
 * does not hold throws a Distrust.
 */
#include "trust/signed_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "descriptor.h"
#include "trust/distrust.h"
#include "trust/libcrypto.h"
#include "vxplatform/files/file.h"

namespace Platform {
namespace {

// Header fields are copied from the file as they stand, and PE stores them in little-endian order.
static_assert(std::endian::native == std::endian::little);

constexpr uint16_t kDosMagic = 0x5A4D;  // "MZ"
constexpr uint64_t kPeOffsetField = 0x3C;
constexpr uint32_t kPeMagic = 0x4550;  // "PE\0\0"
constexpr uint64_t kOptionalHeaderOffset = 24;

// In the optional header.
constexpr uint16_t kPe32Magic = 0x10B, kPe32PlusMagic = 0x20B;
constexpr uint64_t kChecksumField = 64;
constexpr uint64_t kPe32Directories = 96, kPe32PlusDirectories = 112;  // Their count stands just before.
constexpr uint32_t kSignatureDirectory = 4;
constexpr uint64_t kDirectorySize = 8;

// Bounds on what a hostile file can make us hold in memory.
constexpr uint64_t kMaxHeadersSize = 16 << 20;
constexpr uint32_t kMaxTableSize = 16 << 20;

constexpr size_t kDigestPieceSize = 64 << 10;

struct TableEntryHeader {
  uint32_t length;  // This header included.
  uint16_t revision;
  uint16_t type;
};
static_assert(sizeof(TableEntryHeader) == 8);

constexpr uint16_t kEntryRevision = 0x0200;
constexpr uint16_t kEntryIsSignedData = 2;

// Rounds up to a multiple of eight: 13 gives 16, and 16 stays 16.
constexpr uint64_t Aligned(uint64_t length) { return (length + 7) / 8 * 8; }

}  // namespace

// Only the descriptor is kept, so the file must stay open while ReadSignature or Digest may be
// called.
SignedImage::SignedImage(HANDLE file) : m_descriptor(DescriptorOf(file)) {
  Insist(GetFileSizeEx(file, &m_fileSize), CRYPT_E_FILE_ERROR);
  Insist(HeaderField<uint16_t>(0) == kDosMagic, TRUST_E_NOSIGNATURE);
  const uint64_t peHeader = HeaderField<uint32_t>(kPeOffsetField);
  Insist(HeaderField<uint32_t>(peHeader) == kPeMagic, TRUST_E_NOSIGNATURE);

  const uint64_t optionalHeader = peHeader + kOptionalHeaderOffset;
  const auto magic = HeaderField<uint16_t>(optionalHeader);
  Insist(magic == kPe32Magic || magic == kPe32PlusMagic, TRUST_E_NOSIGNATURE);
  m_checksumOffset = optionalHeader + kChecksumField;

  const uint64_t directories =
      optionalHeader + (magic == kPe32Magic ? kPe32Directories : kPe32PlusDirectories);
  // The count must exceed the index 4 for that entry to exist.
  Insist(HeaderField<uint32_t>(directories - sizeof(uint32_t)) > kSignatureDirectory, TRUST_E_NOSIGNATURE);
  const uint64_t entry = directories + kSignatureDirectory * kDirectorySize;
  m_tableOffset = HeaderField<uint32_t>(entry);
  // This field reaches furthest, so m_headers now ends exactly with the directory entry, as Digest
  // requires. With a PE32 header at 128, the optional header is at 152, the checksum at 216 and
  // the entry from 280 to 288.
  m_tableSize = HeaderField<uint32_t>(entry + sizeof m_tableOffset);

  // The table must end the file: bytes behind it would be covered by nothing.
  Insist(m_tableOffset >= m_headers.size() && m_tableSize > sizeof(TableEntryHeader) &&
             m_tableSize <= kMaxTableSize && int64_t{m_tableOffset} + m_tableSize == m_fileSize,
         TRUST_E_NOSIGNATURE);
}

std::vector<BYTE> SignedImage::ReadSignature() const {
  TableEntryHeader header;
  Read(m_tableOffset, reinterpret_cast<BYTE*>(&header), sizeof header);
  // One entry must fill the table, apart from its padding: a length of 1021 fits a table of 1024
  // but not one of 1032.
  Insist(header.revision == kEntryRevision && header.type == kEntryIsSignedData &&
             header.length <= m_tableSize && Aligned(header.length) >= m_tableSize,
         TRUST_E_NOSIGNATURE);
  // Cannot wrap, as the constructor insists on a table larger than this header.
  std::vector<BYTE> signature(m_tableSize - sizeof header);
  Read(m_tableOffset + sizeof header, signature.data(), signature.size());
  return signature;
}

std::vector<BYTE> SignedImage::Digest(const EVP_MD* algorithm) const {
  const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
  Insist(context && EVP_DigestInit_ex(context.get(), algorithm, nullptr), NTE_BAD_ALGID);
  const auto add = [&](std::span<const BYTE> bytes) {
    Insist(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()), TRUST_E_BAD_DIGEST);
  };

  // Drops the directory entry, the last eight bytes. In the example above, the digest takes 0 to
  // 216, 220 to 280, and from 288 up to the table.
  const std::span headers(m_headers.data(), m_headers.size() - kDirectorySize);
  add(headers.first(m_checksumOffset));
  add(headers.subspan(m_checksumOffset + sizeof(uint32_t)));

  std::vector<BYTE> piece;
  // Piece by piece, so a large file is never held in memory whole.
  for (uint64_t offset = m_headers.size(); offset < m_tableOffset; offset += piece.size()) {
    piece.resize(std::min<uint64_t>(kDigestPieceSize, m_tableOffset - offset));
    Read(offset, piece.data(), piece.size());
    add(piece);
  }

  std::vector<BYTE> digest(EVP_MD_get_size(algorithm));
  Insist(EVP_DigestFinal_ex(context.get(), digest.data(), nullptr), TRUST_E_BAD_DIGEST);
  return digest;
}

void SignedImage::Read(uint64_t offset, BYTE* out, size_t size) const {
  for (size_t done = 0; done < size;) {
    // pread may return fewer bytes than asked, hence the loop. A count of 0 means the file ended
    // early, which is a failure too.
    const ssize_t count = TEMP_FAILURE_RETRY(pread(m_descriptor, out + done, size - done, offset + done));
    Insist(count > 0, CRYPT_E_FILE_ERROR);
    done += count;
  }
}

template <typename Integer>
Integer SignedImage::HeaderField(uint64_t offset) {
  const uint64_t end = offset + sizeof(Integer);
  // Checked before the resize, so an offset taken from the file cannot force a huge allocation.
  Insist(end <= std::min<uint64_t>(m_fileSize, kMaxHeadersSize), TRUST_E_NOSIGNATURE);
  // Reads only what lies beyond the bytes already held; earlier fields come from memory.
  if (const size_t known = m_headers.size(); end > known) {
    m_headers.resize(end);
    Read(known, &m_headers[known], end - known);
  }
  Integer value;
  // Copied because the offset need not be aligned for Integer.
  std::memcpy(&value, &m_headers[offset], sizeof value);
  return value;
}

}  // namespace Platform
