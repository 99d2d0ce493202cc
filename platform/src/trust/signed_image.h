// A PE file as Authenticode sees it: a signature table at its end, and the bytes that the signature covers.
#pragma once

#include <openssl/evp.h>

#include <vector>

#include "vxplatform/types.h"

namespace Platform {

// No byte of the file is read twice, so one that changes meanwhile cannot show one face to the parsing and
// another to the digest. Every failure throws a Distrust.
class SignedImage {
 public:
  explicit SignedImage(HANDLE file);

  // The PKCS #7 message, with its filling.
  std::vector<BYTE> ReadSignature() const;

  // Of all that precedes the signature table, except the two header fields that signing itself changes.
  std::vector<BYTE> Digest(const EVP_MD* algorithm) const;

 private:
  void Read(uint64_t offset, BYTE* out, size_t size) const;
  // Takes the headers in as far as this field.
  template <typename Integer>
  Integer HeaderField(uint64_t offset);

  int m_descriptor;
  int64_t m_fileSize = 0;
  std::vector<BYTE> m_headers;  // Up to the end of the directory entry of the signature table.
  uint64_t m_checksumOffset = 0;
  uint32_t m_tableOffset = 0, m_tableSize = 0;
};

}  // namespace Platform
