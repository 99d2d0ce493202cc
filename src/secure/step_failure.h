// How a step of a cipher object gives up. The exception never leaves the object: it becomes its status.
#pragma once

#include "vxtools/secure/secure_status.h"
#include "vxtools/secure/support/buffer.h"

namespace SCE {

struct StepFailure {
  Status status;
};

inline void Require(bool condition, Status otherwise) {
  if (!condition) throw StepFailure{otherwise};
}

inline Buffer Valid(Buffer buffer, Status otherwise) {
  Require(static_cast<bool>(buffer), otherwise);
  return buffer;
}

}  // namespace SCE
