// How a step of WinVerifyTrust gives up. The exception never leaves that call: it becomes its result.
#pragma once

#include "vxplatform/trust/trust.h"

namespace Platform {

struct Distrust {
  HRESULT reason;
};

inline void Insist(bool condition, HRESULT otherwise) {
  if (!condition) throw Distrust{otherwise};
}

}  // namespace Platform
