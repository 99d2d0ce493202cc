// A process that forks while it has a shared company file open: whatever the child does on its way out, the
// parent keeps the file, its locks and the files beside it, and newcomers come in as before.
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxbasekit/ops.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;

constexpr unsigned kHangingSeconds = 20;
constexpr auto kFewSeconds = 3s;

// Matches may overlap, since the search goes on one character after the last hit: "aa" is found
// twice in "aaa".
size_t CountIn(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The answer is that of the first step that fails: Commit is called only once PutText has answered
// kDBOk.
VXDBRetCode SaveText(int32_t number, std::string_view text) {
  GlobalTransaction transaction(GlobalTransaction::kWrite);
  const VXDBRetCode written = PutText(number, text);
  return written == kDBOk ? static_cast<VXDBRetCode>(transaction.Commit()) : written;
}

enum class Leaves { kThroughExit, kByClosingFirst };

class ForkedChild : public testing::TestWithParam<Leaves> {};

TEST_P(ForkedChild, LeavesTheParentsFileLocksAndFilesBesideItAlone) {
  // SIGALRM ends a test that hangs for 40 seconds. A forked process does not inherit the alarm, so
  // the newcomer sets its own of 20.
  alarm(kHangingSeconds * 2);
  CreateCompanyFile();
  // Started before the file is opened here, so that the newcomer inherits nothing of it. It waits
  // at Receive, since it expects to read the text that the parent saves last.
  ChildProcess newcomer([](const Channel& test) {
    test.Receive();
    alarm(kHangingSeconds);
    const auto start = std::chrono::steady_clock::now();
    LogInAs(3);
    const VXDBRetCode opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kFewSeconds);
    ASSERT_EQ(opened, kDBOk);
    EXPECT_EQ(SaveText(2, "saved by the newcomer"), kDBOk);
    EXPECT_EQ(GetText(1), "saved by the parent after");
    Host::CloseCompanyFile();
  });

  OpenCompany company(kOpenShared, 2);
  ASSERT_EQ(SaveText(1, "saved by the parent before"), kDBOk);
  {
    // Open when the child is forked and never committed, so record 1 must read "saved by the
    // parent before" again after this block.
    GlobalTransaction open(GlobalTransaction::kWrite);
    ASSERT_EQ(PutText(1, "not yet committed"), kDBOk);
    ChildProcess child([](const Channel&) {
      if (GetParam() == Leaves::kByClosingFirst) {
        Host::CloseCompanyFile();
        // SQLite would take the parent's locks for the child's.
        EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBFileInUse);
      }
      // exit runs static destructors but not those of objects on the stack, so the child's copies
      // of company and open are not destroyed here. The status is 1 if an expectation failed in
      // the child.
      std::exit(testing::Test::HasFailure());
    });
    EXPECT_EQ(child.Wait(), 0);
  }
  EXPECT_EQ(CountIn(EventLog(), "lets go of nothing"), 1u) << EventLog();
  EXPECT_EQ(CountIn(EventLog(), "is no user of it"), GetParam() == Leaves::kByClosingFirst ? 1u : 0u);

  EXPECT_TRUE(std::filesystem::exists(CompanyFilePath() + "-users"));
  EXPECT_EQ(GetText(1), "saved by the parent before");
  EXPECT_EQ(SaveText(1, "saved by the parent after"), kDBOk);
  newcomer.Send();
  EXPECT_EQ(newcomer.Wait(), 0);
  EXPECT_EQ(GetText(2), "saved by the newcomer");
}

INSTANTIATE_TEST_SUITE_P(ForkedChild, ForkedChild,
                         testing::Values(Leaves::kThroughExit, Leaves::kByClosingFirst),
                         [](const auto& info) {
                           return info.param == Leaves::kThroughExit ? "ThroughExit" : "ByClosingFirst";
                         });

}  // namespace
