// Several real processes save into one company file while one after another is killed.
#include <gtest/gtest.h>

#include <csignal>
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

TEST(KilledWritersTest, NoMoneyAndNoAcknowledgedSaveIsLostAndNobodyWaitsForTheDead) {
  constexpr size_t kAtOnce = 4;
  constexpr int16_t kInAll = 24;
  _UtilWritePrivateProfileString("debugging", "INTERNAL_LOCK_DELAY_MS", "1", GetVXDebugIniFileName());
  Support::CreateCompanyFile();

  std::map<int64_t, int> acknowledged;
  std::deque<Support::ChildProcess> writers;
  for (int16_t next = 1; next <= kInAll || !writers.empty(); writers.pop_front()) {
    for (; next <= kInAll && writers.size() < kAtOnce; ++next)
      writers.emplace_back(std::bind_front(TransferUntilKilled, next));

    // Had the last victim's lock outlived it, nobody could save again and this would wait for ever.
    Support::ChildProcess& victim = writers.front();
    std::optional<int64_t> number = victim.Receive();
    Sleep(next % 7);
    victim.Kill();
    ASSERT_EQ(victim.Wait(), 128 + SIGKILL);
    for (; number; number = victim.Receive()) ASSERT_EQ(++acknowledged[*number], 1) << "record " << *number;
  }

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
