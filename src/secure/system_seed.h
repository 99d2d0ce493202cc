// Seed material from the system's random source, which is wiped when it goes out of scope.
#pragma once

#include <array>
#include <cstdint>

class SystemSeed {
 public:
  SystemSeed();
  ~SystemSeed();
  SystemSeed(const SystemSeed&) = delete;
  SystemSeed& operator=(const SystemSeed&) = delete;

  // False when the system refused.
  bool IsRead() const { return m_isRead; }

  std::array<uint8_t, 32> bytes = {};

 private:
  bool m_isRead = false;
};
