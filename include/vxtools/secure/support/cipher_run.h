// One run of a cipher over one input, in either direction.
#pragma once

#include <optional>

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"
#include "vxtools/secure/support/key.h"
#include "vxtools/secure/support/kinds.h"
#include "vxtools/secure/support/randgen.h"

namespace SCE {

class VXTOOLS_API CipherRun {
 public:
  // Whether the kind, its parameter and the key go together.
  bool IsReady() const { return m_algorithm != nullptr; }

  // The bytes of an RSA block that a message cannot use; 0 for the other kinds.
  uint32_t GetOverhead() const;

  Buffer Run();

 protected:
  enum class Direction { kEncrypt, kDecrypt };

  CipherRun(Direction direction, const Buffer& input, const Key& key, Kind kind, const void* parameter);

 private:
  size_t OutputCapacity() const;
  CryptoAlgorithm* GetRandom();

  Direction m_direction;
  Kind m_kind;
  const Buffer& m_input;
  uint32_t m_keySize;
  ToolkitPtr<CryptoAlgorithm> m_algorithm;
  std::optional<randgen> m_random;
};

// `input` must outlive the run. `parameter` is the kind's own: the 16 bytes of the vector for AES, null for
// RSA.

class Encrypt : public CipherRun {
 public:
  Encrypt(const Buffer& input, const Key& key, Kind kind, const void* parameter = nullptr)
      : CipherRun(Direction::kEncrypt, input, key, kind, parameter) {}
};

class Decrypt : public CipherRun {
 public:
  Decrypt(const Buffer& input, const Key& key, Kind kind, const void* parameter = nullptr)
      : CipherRun(Direction::kDecrypt, input, key, kind, parameter) {}
};

}  // namespace SCE
