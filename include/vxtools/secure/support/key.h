// Keys, and the files and shares in which they are kept.
#pragma once

#include <span>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"
#include "vxtools/secure/support/kinds.h"

namespace SCE {

class VXTOOLS_API Key {
 public:
  // Not ready when `bytes` is invalid or the toolkit refuses it in that format.
  Key(KeyFormat format, Buffer bytes);

  bool IsReady() const { return m_key != nullptr; }
  CryptoKey* GetToolkitKey() const { return m_key.get(); }

  const Buffer& GetBytes() const { return m_bytes; }
  uint32_t GetSize() const { return m_bytes.GetLength(); }

 private:
  Buffer m_bytes;
  ToolkitPtr<CryptoKey> m_key;
};

// The file's bytes, with a NUL beyond their length. Invalid when the file is empty, is missing, or is open
// elsewhere; nobody else can open it meanwhile.
VXTOOLS_API Buffer ReadKeyFile(const char* fileName);

// Threshold sharing in which every share is needed. There are 2 to 255 of them, each one byte longer than the
// secret.
class VXTOOLS_API secretSplitter {
 public:
  // Invalid when a share is empty, repeated or of another length. A share of another secret gives nonsense.
  static Buffer Join(std::span<const Bytes> shares);

  // None on failure.
  static std::vector<Buffer> Split(const Buffer& secret, uint32_t shareCount);
};

}  // namespace SCE
