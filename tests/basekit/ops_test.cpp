#include "vxbasekit/ops.h"

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxplatform/errors.h"

namespace {

TEST(OpsTest, EachEventIsOneLineOfTheLogFileAndLeavesTheLastErrorAlone) {
  const Support::FakeClock clock;
  SetLastError(ERROR_DISK_FULL);
  VX_LOG("two\nlines of %d%%\n", 100);
  EXPECT_TRUE(VX_VERIFY(2 > 1));
  EXPECT_FALSE(VX_VERIFY(1 > 2));
  VX_ASSERT(true, "unheard");
  Util::LocalOps().ReportStatus(Util::Status(77));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);

  EXPECT_THAT(Support::ReadFile(Util::Ops::EventLogPath()),
              testing::MatchesRegex(
                  "2020-06-15T12:00:00Z \\[[0-9]+\\] log/0 ops_test.cpp:[0-9]+: two lines of 100%\n"
                  "[^\n]* error/6 ops_test.cpp:[0-9]+: Cannot Continue--check for 1 > 2 failed.\n"));
}

}  // namespace
