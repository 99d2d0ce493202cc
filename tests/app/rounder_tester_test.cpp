/*
 * Runs the rounder's own test and requires success without a single recorded event.
 */
#include "vxtools/app/rounder_tester.h"

#include <gmock/gmock.h>

#include "support/recorders.h"

TEST(RounderTester, PassesWithoutAReport) {
  const Support::EventRecorder log;
  EXPECT_TRUE(RounderTester::RunTest());
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}
