/*
 * Tests the guards around memory and system resources: the check of a tagged block, the warning
 * when handles run low, and the new-handler that ends the application on a shortage. The
 * new-handler is shared by the whole process, so the tests that install it also take it away.
 * Cases that use up handles or end the application run apart from the test process.
 */
#include "vxtools/core/memory_guards.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <new>

#include "support/child_process.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

TEST(MemoryGuards, AValidHandleIsALiveBlockWithItsTag) {
  Support::EventRecorder log;
  Util::Block<uint16_t> block(static_cast<uint16_t*>(Util::GetMemoryManager().Allocate(6)));
  *block = 7;
  // The tag is the first 16 bits of the block. A tag or size of 0 is not checked, while a size of
  // 7 fails on a block of 6. The bool decides whether a failure is reported, which is why the log
  // is still empty after the refusals.
  EXPECT_TRUE(GlueValidHandle(block.get(), 7, 6, true, kModuleBitMap, 1));
  EXPECT_TRUE(GlueValidHandle(block.get(), 0, 0, true, kModuleBitMap, 1));
  EXPECT_FALSE(GlueValidHandle(block.get(), 8, 6, false, kModuleBitMap, 1));
  EXPECT_FALSE(GlueValidHandle(block.get(), 7, 7, false, kModuleBitMap, 1));
  EXPECT_FALSE(GlueValidHandle(nullptr, 0, 0, false, kModuleBitMap, 1));
  EXPECT_TRUE(log.events.empty());

  const void* freed = block.get();
  block.reset();
  EXPECT_FALSE(GlueValidHandle(freed, 7, 0, true, kModuleBitMap, 12));
  EXPECT_TRUE(log.Has("M=1066, L=12, C=249"));
}

// Leaves about `percent` of the process's handles free.
void UseUpHandles(int percent) {
  // With a limit of 100, one handle is one percent. dup gives the lowest free number, so for 15
  // the loop stops at 84 and leaves 85 to 99.
  const rlimit hundred{100, 100};
  setrlimit(RLIMIT_NOFILE, &hundred);
  while (dup(STDERR_FILENO) < 99 - percent) continue;
}

TEST(MemoryGuards, WarnsWhenResourcesFallBelowTheUsersThreshold) {
  // Without a setting the threshold lies between 7 and 15 percent. A setting of 35 is not taken at
  // its word, since 25 percent still passes, and with -5 even 7 percent brings no warning.
  const struct {
    std::string setting;
    int percentFree;
    bool enough;
  } cases[] = {{"", 15, true}, {"", 7, false}, {"-5", 7, true}, {"35", 25, true}, {"35", 15, false}};
  for (const auto& expected : cases) {
    Support::ChildProcess child([&](const Support::Channel&) {
      Support::MessageBoxRecorder screen;
      Support::WriteFile(GetVXUserIniFileName(), "[PREFS]\nResourceCheck=" + expected.setting);
      // This first call reads the setting and keeps it, so the 0 written next has no effect. That
      // is also why each case needs its own process.
      EXPECT_TRUE(WCheckGDI());
      Support::WriteFile(GetVXUserIniFileName(), "[PREFS]\nResourceCheck=0");  // Too late.

      UseUpHandles(expected.percentFree);
      EXPECT_EQ(WCheckGDI(), expected.enough);
      // The bool serves as the count: no text when there is enough, one warning otherwise.
      EXPECT_EQ(screen.Texts(),
                std::vector<std::string>(
                    !expected.enough,
                    GetVXWinString(kWarningMessageList, WarningMessageTexts::kCloseOtherPrograms).c_str()));
    });
    EXPECT_EQ(child.Wait(), 0) << expected.setting << " with " << expected.percentFree;
  }
}

// A host's own.
void OwnNewHandler() { throw std::bad_alloc(); }

// Loading the library installs no new-handler. The memory module's start installs the library's where there
// is none, and its stop takes away that one and no other, however the starts and the host's own interleave.
TEST(MemoryGuards, InstallsItsNewHandlerOnlyWhereTheHostHasNone) {
  EXPECT_EQ(std::get_new_handler(), nullptr);
  GMemInitMod();
  const std::new_handler library = std::get_new_handler();
  EXPECT_NE(library, nullptr);
  GMemInitMod();
  EXPECT_EQ(std::get_new_handler(), library);
  // Starts are not counted, so one stop undoes both.
  GMemTermMod();
  EXPECT_EQ(std::get_new_handler(), nullptr);

  enum { kBeforeTheStarts, kBetweenTheStarts, kAfterTheStarts };
  for (const int hostsOwn : {kBeforeTheStarts, kBetweenTheStarts, kAfterTheStarts}) {
    for (int starts = 0; starts <= 2; ++starts) {
      // The host's handler goes in before the start of the same round. With kBetweenTheStarts the
      // second start therefore finds it in place and must leave it there.
      if (starts == hostsOwn) std::set_new_handler(OwnNewHandler);
      if (starts < 2) GMemInitMod();
      EXPECT_EQ(std::get_new_handler(), starts >= hostsOwn ? OwnNewHandler : library) << hostsOwn;
    }
    GMemTermMod();
    GMemTermMod();
    EXPECT_EQ(std::get_new_handler(), OwnNewHandler) << hostsOwn;
    // The next round has to begin without a handler, or the library would not install its own.
    std::set_new_handler(nullptr);
  }
}

// With the library's handler a shortage ends the application once the user is told. A function that answers
// shortages itself gets std::bad_alloc instead, and without the library's handler so does everyone.
TEST(MemoryGuards, ItsNewHandlerEndsTheApplicationUnlessTheShortageIsAnswered) {
  Support::MessageBoxRecorder screen;
  const auto allocate = [] {
    const Support::FailingAllocations failing(0, 1, Support::FailingAllocations::kEveryAllocation);
    return std::make_unique<int>();
  };
  EXPECT_THROW(allocate(), std::bad_alloc);

  GMemInitMod();
  {
    // The answer holds for this block alone. It has to be gone before the exit check below, where
    // the same shortage must end the process.
    const ShortageIsAnswered answered;
    EXPECT_THROW(allocate(), std::bad_alloc);
  }
  EXPECT_TRUE(screen.boxes.empty());
  // The exit code is compared with that of VxAbort itself, so the test does not depend on its
  // value.
  EXPECT_EQ(Support::ExitCodeOf([&] { allocate(); }), Support::ExitCodeOf(VxAbort));
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);

  GMemTermMod();
  EXPECT_THROW(allocate(), std::bad_alloc);
  EXPECT_EQ(screen.boxes.size(), 1u);
}

}  // namespace
