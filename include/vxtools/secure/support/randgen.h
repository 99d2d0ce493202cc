// The engine's random generator, seeded from the system's random source and the state of the machine.
#pragma once

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"
#include "vxtools/secure/support/kinds.h"

namespace SCE {

// A generator that could not be seeded gives nothing: its bytes would be the same in every process.
class VXTOOLS_API randgen {
 public:
  randgen();

  bool IsSeeded() const { return m_random != nullptr; }

  Buffer Generate(uint32_t length);

  // For toolkit calls that draw bytes themselves; null unless seeded.
  CryptoAlgorithm* GetToolkitRandom() const { return m_random.get(); }

 private:
  ToolkitPtr<CryptoAlgorithm> m_random;
};

}  // namespace SCE
