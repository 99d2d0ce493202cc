// Locking and releasing 10,000 lines of a shared file: as one transaction, and as 100 transactions of 100
// lines. Anything quadratic in the lines of a transaction shows in the ratio.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "vxhost/company_file.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/trans_lock.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr int kLines = 10'000;
constexpr TViewType kInvoice{4};

// A company file whose lines are spread evenly over so many transactions.
class Invoices {
 public:
  Invoices(const char* path, int count) {
    Host::CreateCompanyFile(path);
    if (Host::OpenCompanyFile(path, kOpenShared) != kDBOk) throw std::runtime_error("no company file");
    for (int i = 0; i < count; ++i) m_numbers.push_back(Post(kLines / count));
  }
  ~Invoices() { Host::CloseCompanyFile(); }

  void LockAndReleaseEach() const {
    for (const uint32_t number : m_numbers) {
      LockReturnInfoType info;
      const LockPtr<TransLock> lock(
          TransLock::AcquireLock(&info, TransLock::kByTransaction, number, kAnyWriteCount, 0, kInvoice));
      if (!lock) throw std::runtime_error("a lock was refused");
    }
  }

 private:
  static uint32_t Post(int lineCount) {
    TransTag invoice;
    invoice.Header().view = kInvoice;
    for (int i = 0; i < lineCount; ++i) invoice.AddTarg().amount = BalCreate(kBalPlus, i, 0);
    LockReturnInfoType info;
    if (invoice.WriteTrans(&info) != kTransactionOk) throw std::runtime_error("an invoice was not saved");
    return invoice.GetTransNum();
  }

  std::vector<uint32_t> m_numbers;
};

void LockLines(benchmark::State& state, const char* path, int transactions) {
  const Invoices invoices(path, transactions);
  for (auto _ : state) invoices.LockAndReleaseEach();
}

void OneLongTransaction(benchmark::State& state) { LockLines(state, "LongInvoice.vxw", 1); }
void ManyShortTransactions(benchmark::State& state) { LockLines(state, "ShortInvoices.vxw", 100); }

BENCHMARK(OneLongTransaction)->Name("lock_lines_scaling/vxtools");
BENCHMARK(ManyShortTransactions)->Name("lock_lines_scaling/reference");

}  // namespace
