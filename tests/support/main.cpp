#include <gmock/gmock.h>

#include "support/folders.h"
#include "vxtools/core/module_state.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const Support::ScratchFolder scratch;
  SetInAppCode(true);
  return RUN_ALL_TESTS();
}
