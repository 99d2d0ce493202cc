// Several real processes save into one company file while one after another is killed: two writers and a
// holder of the global write lock are alive at any time. VX_KILLS sets how many are killed in all (24 unless
// it is set), and VX_KILL_SECONDS a time after which no new process is started (none unless it is set).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>

#include "support/child_process.h"
#include "support/company_file.h"
#include "vxbasekit/profile.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

constexpr int16_t kBalances = 100;
constexpr int16_t kJournal = 101;
constexpr int32_t kAccounts = 8;

struct Entry {
  int32_t from, to, cents;
};

int32_t BalanceOf(int32_t account) {
  int32_t balance = 0;
  NoFlipRecordBuffer buffer(&balance, sizeof balance);
  DBRecord(kBalances, 0, account).Read(buffer);
  return balance;
}

template <class T>
bool Store(int16_t file, int32_t number, T value) {
  NoFlipRecordBuffer buffer(&value, sizeof value);
  return DBRecord(file, 0, number).Write(buffer);
}

class Transfer : public TransactionManager::AtomicUnit {
 public:
  Transfer(Entry entry, const Support::Channel& parent)
      : AtomicUnit(0, 0), m_entry(entry), m_parent(parent) {}

  bool Perform() override {
    m_number = GetOneAvailableRecNum();
    if (m_number == 0 || !Store(kBalances, m_entry.from, BalanceOf(m_entry.from) - m_entry.cents))
      return false;
    Sleep(1);  // So that many a kill finds the money under way.
    return Store(kBalances, m_entry.to, BalanceOf(m_entry.to) + m_entry.cents) &&
           Store(kJournal, m_number, m_entry);
  }

  void Finish(int32_t result) override {
    if (result == kTransactionOk) m_parent.Send(m_number);
  }

 private:
  Entry m_entry;
  const Support::Channel& m_parent;
  int32_t m_number = 0;
};

void TransferUntilKilled(int16_t userId, const Support::Channel& parent) {
  const Support::OpenCompany company(kOpenShared, userId);
  std::mt19937 random(userId);
  const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
  while (TransactionManager(new Transfer({below(kAccounts), below(kAccounts), below(10'000)}, parent))
             .Execute() == 0) {
    Sleep(below(4));
  }
}

// Takes the global write lock again and again, and holds it for a moment each time, so that many a kill finds
// it holding. It tells the parent each time that it holds the lock.
void HoldTheLockUntilKilled(int16_t userId, const Support::Channel& parent) {
  const Support::OpenCompany company(kOpenShared, userId);
  for (;;) {
    LockReturnInfoType info;
    TransactionManager::AcquireGlobalWriteLock(&info);
    if (info.lockStatus == RECORD_LOCKED) {
      parent.Send(0);
      Sleep(3);
      TransactionManager::ReleaseGlobalWriteLock();
    }
    Sleep(1);
  }
}

constexpr int64_t kLockHolderEvery = 3;

bool IsLockHolder(int64_t process) { return process % kLockHolderEvery == 0; }

TEST(KilledWritersTest, NoMoneyAndNoAcknowledgedSaveIsLostAndNobodyWaitsForTheDead) {
  // Consecutive processes are alive together, so of every three one holds the lock and two write.
  constexpr size_t kAtOnce = size_t{kLockHolderEvery};
  const int64_t inAll = FromEnvironment("VX_KILLS", 24);
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::seconds(FromEnvironment("VX_KILL_SECONDS", int64_t{365} * 24 * 3600));
  _UtilWritePrivateProfileString("debugging", "INTERNAL_LOCK_DELAY_MS", "1", GetVXDebugIniFileName());
  Support::CreateCompanyFile();

  // The ids of the dead are used again, as a user whose computer failed logs in again.
  const auto userOf = [](int64_t process) { return static_cast<int16_t>(1 + process % 24); };
  std::map<int64_t, int> acknowledged;
  std::deque<std::pair<int64_t, Support::ChildProcess>> alive;
  int64_t kills = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int64_t next = 1; !alive.empty() || next <= inAll; alive.pop_front()) {
    for (; next <= inAll && alive.size() < kAtOnce && std::chrono::steady_clock::now() < deadline; ++next) {
      const int16_t user = userOf(next);
      alive.emplace_back(
          std::piecewise_construct, std::forward_as_tuple(next),
          std::forward_as_tuple([user, holds = IsLockHolder(next)](const Support::Channel& parent) {
            holds ? HoldTheLockUntilKilled(user, parent) : TransferUntilKilled(user, parent);
          }));
    }
    if (alive.empty()) break;

    // Had the last victim's lock outlived it, nobody could save again and this would wait for ever.
    auto& [process, victim] = alive.front();
    std::optional<int64_t> number = victim.Receive();
    ASSERT_TRUE(number) << "process " << process << " ended by itself";
    Sleep(static_cast<DWORD>(process % 7));
    victim.Kill();
    ASSERT_EQ(victim.Wait(), 128 + SIGKILL);
    ++kills;
    if (IsLockHolder(process)) continue;
    for (; number; number = victim.Receive()) ASSERT_EQ(++acknowledged[*number], 1) << "record " << *number;
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld processes killed in %.0f s, %zu saves acknowledged\n", static_cast<long long>(kills),
              seconds, acknowledged.size());

  const Support::OpenCompany company;
  std::vector<int32_t> expected(kAccounts);
  Entry entry;
  NoFlipRecordBuffer buffer(&entry, sizeof entry);
  DBIndex journal(kJournal);
  for (IOReturnTag at = journal.First(buffer); at == kIODone; at = journal.Next(buffer)) {
    expected[entry.from] -= entry.cents;
    expected[entry.to] += entry.cents;
    acknowledged.erase(journal.GetRecNum());
  }
  EXPECT_TRUE(acknowledged.empty());
  for (int32_t account = 0; account < kAccounts; ++account) EXPECT_EQ(BalanceOf(account), expected[account]);
}

}  // namespace
