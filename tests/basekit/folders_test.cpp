#include "vxbasekit/folders.h"

#include <gmock/gmock.h>

#include <string>

#include "support/child_process.h"
#include "support/folders.h"
#include "vxbasekit/ops.h"

namespace {

// Where the application's folders lie below the data root, as the documentation shows them, in both modes.
TEST(Folders, LieWhereTheyAreDocumented) {
  const struct {
    Util::ReleaseMode mode;
    Util::FolderId id;
    const char* below;
  } cases[] = {
      {Util::ReleaseMode::kRelease, Util::kLogFolder, "user/Logs/Sorrelmark 2019/"},
      {Util::ReleaseMode::kRelease, Util::kDataFolder, "common/Sorrelmark 2019/"},
      {Util::ReleaseMode::kRelease, Util::kUserFolder, "user/Sorrelmark 2019/"},
      {Util::ReleaseMode::kDevelopment, Util::kLogFolder, "user/Development/Logs/Sorrelmark 2019/"},
      {Util::ReleaseMode::kDevelopment, Util::kDataFolder, "common/Development/Sorrelmark 2019/"},
  };
  for (const auto& [mode, id, below] : cases) {
    // The mode counts from the first folder asked for, so each case starts a process of its own.
    Support::ChildProcess program([&](auto&) {
      Util::ReDirectFile::SetReleaseMode(mode);
      EXPECT_EQ(Util::ReDirectFile::GetDirectoryFromId(id).View(), Platform::DataRoot() + below);
      if (id == Util::kLogFolder) {
        EXPECT_EQ(Util::Ops::EventLogPath().View(), Platform::DataRoot() + below + "VXEvents.log");
        VX_LOG("a line");
        EXPECT_THAT(Support::ReadFile(Platform::DataRoot() + below + "VXEvents.log"),
                    testing::HasSubstr("a line"));
      }
    });
    EXPECT_EQ(program.Wait(), 0) << below;
  }
}

}  // namespace
