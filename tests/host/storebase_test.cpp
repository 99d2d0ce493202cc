/*
 * Checks that GetUTCTime fails until a company file is noted as open, then gives the clock's time
 * to the millisecond.
 */
#include "vxtools/values/imports/storebase.h"

#include <gtest/gtest.h>

#include "support/recorders.h"
#include "vxhost/runframe.h"

namespace {

TEST(Storebase, TheServerTellsTheTimeWhileAFileIsOpen) {
  Support::FakeClock clock;
  // 61'007 ms are 1 min 1.007 s, hence 12:01:01.007 below.
  clock.Advance(61'007);
  char text[DMDatabase::kTimeTextSize] = {};
  EXPECT_TRUE(DMDatabase().GetUTCTime(text).Failed());

  Host::NoteCompanyFileOpened("Books.vxw", true);
  EXPECT_TRUE(DMDatabase().GetUTCTime(text).Succeeded());
  EXPECT_STREQ(text, "2020-06-15 12:01:01.007");
}

}  // namespace
