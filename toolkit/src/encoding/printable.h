// The printable encoding of RFC 1113, as a stream in either direction.
#pragma once

#include <array>
#include <cstdint>

#include "frame/method_objects.h"

namespace Toolkit {

class PrintableObject final : public FamilyObject<Family::kEncoding> {
 public:
  bool IsInitialised() const override { return m_initialised; }

  int Init();
  int EncodeUpdate(Output out, Bytes in);
  int EncodeFinal(Output out);
  int DecodeUpdate(Output out, Bytes in);
  int DecodeFinal(Output out);

 private:
  void WriteSymbols(uint8_t* out);
  void WriteBytes(uint8_t* out, uint32_t count) const;

  bool m_initialised = false;
  uint32_t m_count = 0;
  // Bytes while encoding. Symbol values while decoding, where a group is known not to be the last, and so may
  // hold no padding, only when a fifth symbol has come.
  std::array<uint8_t, 5> m_pending{};
};

}  // namespace Toolkit
