// The head with which most protected content begins: a version and the scheme that made it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace SCE {

class SecureVersionSignature {
 public:
  // The version in two bytes and the scheme in four, each least significant byte first.
  static constexpr size_t kStoredSize = 6;
  using Stored = std::array<uint8_t, kStoredSize>;

  constexpr SecureVersionSignature(uint16_t version, uint32_t scheme)
      : m_version(version), m_scheme(scheme) {}
  constexpr explicit SecureVersionSignature(std::span<const uint8_t, kStoredSize> stored)
      : m_version(stored[0] | stored[1] << 8),
        m_scheme(stored[2] | stored[3] << 8 | stored[4] << 16 | stored[5] << 24) {}

  constexpr uint16_t GetVersion() const { return m_version; }
  constexpr uint32_t GetScheme() const { return m_scheme; }
  constexpr void SetVersion(uint16_t version) { m_version = version; }
  constexpr void SetScheme(uint32_t scheme) { m_scheme = scheme; }

  constexpr Stored ToStored() const {
    const uint64_t bits = m_version | uint64_t{m_scheme} << 16;
    Stored stored;
    for (size_t i = 0; i < kStoredSize; ++i) stored[i] = static_cast<uint8_t>(bits >> 8 * i);
    return stored;
  }

  friend bool operator==(const SecureVersionSignature&, const SecureVersionSignature&) = default;

 private:
  uint16_t m_version;
  uint32_t m_scheme;
};

static_assert(SecureVersionSignature(0x0102, 0xCABEEF40).ToStored() ==
              SecureVersionSignature::Stored{0x02, 0x01, 0x40, 0xEF, 0xBE, 0xCA});

}  // namespace SCE
