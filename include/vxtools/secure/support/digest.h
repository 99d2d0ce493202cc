// Message digests: SHA-1 (20 bytes), MD5 (16) and SHA-256 (32).
#pragma once

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"
#include "vxtools/secure/support/kinds.h"

namespace SCE {

// With any other kind every operation fails.
class VXTOOLS_API Digest {
 public:
  explicit Digest(Kind kind) : m_kind(kind) { Init(); }

  // Starts afresh.
  bool Init();

  // A buffer must be valid, but may be empty. Loose bytes must be at least one.
  bool Update(const Buffer& bytes);
  bool Update(const void* data, uint32_t length);

  // The digest of what was given since the last one.
  Buffer Final();

  Buffer Compute(const Buffer& bytes) { return Update(bytes) ? Final() : Buffer(); }

 private:
  Kind m_kind;
  ToolkitPtr<CryptoAlgorithm> m_algorithm;
};

}  // namespace SCE
