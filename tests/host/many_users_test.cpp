// Many users of one company file, each in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxhost/company_file.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace Support;

class SaveText : public TransactionManager::AtomicUnit {
 public:
  SaveText(int32_t number, std::string text) : AtomicUnit(0, 0), m_number(number), m_text(std::move(text)) {}
  bool Perform() override { return PutText(m_number, m_text) == kDBOk; }

 private:
  int32_t m_number;
  std::string m_text;
};

// All come at once, and each saves, as users do, from the moment that it is in until the last has come: the
// later ones come among many who are working. Every one of them is let in, and every save that was
// acknowledged is in the file.
TEST(ManyUsers, AllWhoComeAtOnceAreLetInAndKeepTheirSaves) {
  constexpr int kUsers = 128;
  const std::string allIn = ScratchPath("all in");
  CreateCompanyFile();
  std::list<ChildProcess> users;
  for (int id = 1; id <= kUsers; ++id) {
    users.emplace_back([id, &allIn](const Channel& parent) {
      LogInAs(static_cast<int16_t>(id));
      parent.Send();
      parent.Receive();
      const VXDBRetCode opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared);
      parent.Send(opened);
      if (opened != kDBOk) return;
      int64_t saves = 0;
      while (access(allIn.c_str(), F_OK) != 0) {
        saves += TransactionManager(new SaveText(id, std::to_string(saves + 1))).Execute() == kTransactionOk;
      }
      parent.Send(saves);
      parent.Receive();
      Host::CloseCompanyFile();
    });
  }
  for (ChildProcess& user : users) ASSERT_TRUE(user.Receive());
  for (ChildProcess& user : users) user.Send();

  std::vector<int64_t> refusals;
  for (ChildProcess& user : users) {
    const int64_t opened = user.Receive().value_or(kDBFailed);
    if (opened != kDBOk) refusals.push_back(opened);
  }
  std::fclose(std::fopen(allIn.c_str(), "w"));
  std::vector<int64_t> saves;
  for (ChildProcess& user : users) saves.push_back(user.Receive().value_or(-1));
  for (ChildProcess& user : users) user.Send();
  for (ChildProcess& user : users) EXPECT_EQ(user.Wait(), 0);
  EXPECT_TRUE(refusals.empty()) << refusals.size() << " of " << kUsers << " were refused, the first with "
                                << refusals.front();

  OpenCompany company;
  for (int id = 1; id <= kUsers; ++id) {
    if (saves[id - 1] >= 0) {
      EXPECT_EQ(GetText(id), saves[id - 1] ? std::to_string(saves[id - 1]) : "[21]") << "user " << id;
    }
  }
}

// Where users meet on the company file's bytes: the gate, and the bytes that its holders mark their turns on.
constexpr int64_t kGate = int64_t{1} << 40;
constexpr int64_t kGateTurns = kGate + (int64_t{1} << 36), kGateTurnBytes = int64_t{1} << 20;

// A stranger who may only read the file holds the gate, and moves a lock of its own from byte to byte where
// users mark their turns, as if the gate went from user to user. A newcomer is not taken in: it is told that
// the file is in use, as for any lock on the gate, within a few seconds.
TEST(ManyUsers, AStrangerCannotMakeTheGateSeemToChangeHands) {
  using namespace std::chrono_literals;
  CreateCompanyFile();
  ChildProcess stranger([](const Channel& test) {
    const int file = open(CompanyFilePath().c_str(), O_RDONLY | O_CLOEXEC);
    const auto lock = [file](short type, int64_t start) {
      struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = 1};
      return fcntl(file, F_SETLK, &range) == 0;
    };
    ASSERT_TRUE(lock(F_RDLCK, kGate));
    test.Send();
    const auto until = std::chrono::steady_clock::now() + 15s;
    for (int64_t turn = 0; std::chrono::steady_clock::now() < until; ++turn) {
      const int64_t byte = kGateTurns + turn * 7919 % kGateTurnBytes;
      ASSERT_TRUE(lock(F_RDLCK, byte));
      usleep(500);
      lock(F_UNLCK, byte);
    }
  });
  ASSERT_TRUE(stranger.Receive());

  ChildProcess newcomer([](const Channel& test) {
    alarm(12);
    LogInAs(2);
    const auto start = std::chrono::steady_clock::now();
    test.Send(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared));
    test.Send(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                  .count());
  });
  EXPECT_EQ(newcomer.Receive(), kDBFileInUse);
  EXPECT_LT(newcomer.Receive().value_or(INT64_MAX), 8'000);
  EXPECT_EQ(newcomer.Wait(), 0);
}

}  // namespace
