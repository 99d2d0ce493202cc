#include <gmock/gmock.h>

#include "support/folders.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const Support::ScratchFolder scratch;
  return RUN_ALL_TESTS();
}
