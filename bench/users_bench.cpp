// Many users of one shared company file, each in a process of its own, against one user alone: what it costs
// to come in among 63 others, and what three writers side by side commit against one. Both pairs measure us
// against ourselves, so the second side of each is a baseline and not a peer.
#include <benchmark/benchmark.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <list>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPath[] = "Users.vxw";

// A user in a process of its own, forked before this one opens the file, and a line to talk to it.
class OtherUser {
 public:
  OtherUser(int16_t id, const std::function<void(const OtherUser&)>& body) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    m_process = fork();
    const bool isChild = m_process == 0;
    m_socket = ends[isChild];
    close(ends[!isChild]);
    if (!isChild) return;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Host::AddUser(id, ("User " + std::to_string(id)).c_str());
    Host::LogIn(id);
    body(*this);
    _exit(0);
  }
  // Tells it to leave, and waits until it has. The other children hold copies of our end of its line, so
  // it would never see the line close.
  ~OtherUser() {
    Send(kLeave);
    close(m_socket);
    if (m_process > 0) waitpid(m_process, nullptr, 0);
  }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  static constexpr int64_t kLeave = -1;

  void Send(int64_t value = 0) const { send(m_socket, &value, sizeof value, MSG_NOSIGNAL); }
  // Nothing once the other end has gone.
  std::optional<int64_t> Receive() const {
    int64_t value = 0;
    if (TEMP_FAILURE_RETRY(recv(m_socket, &value, sizeof value, MSG_WAITALL)) != sizeof value)
      return std::nullopt;
    return value;
  }

 private:
  pid_t m_process = -1;
  int m_socket = -1;
};

void MakeCompanyOnce() { Host::CreateCompanyFile(kPath); }

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The time of one open, as the first user or among `others` who are in already.
void OpenAmong(benchmark::State& state, int others) {
  MakeCompanyOnce();
  std::list<OtherUser> users;
  for (int16_t id = 2; id < 2 + others; ++id) {
    users.emplace_back(id, [](const OtherUser& parent) {
      const VXDBRetCode opened = Host::OpenCompanyFile(kPath, kOpenShared);
      parent.Send(opened);
      parent.Receive();
      Host::CloseCompanyFile();
    });
    if (users.back().Receive() != kDBOk) return state.SkipWithError("another user was not let in");
  }
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const VXDBRetCode opened = Host::OpenCompanyFile(kPath, kOpenShared);
    state.SetIterationTime(Seconds(Clock::now() - start));
    Host::CloseCompanyFile();
    if (opened != kDBOk) return state.SkipWithError("not let in");
  }
}

void OpenAsSixtyFourth(benchmark::State& state) { OpenAmong(state, 63); }
void OpenAsFirst(benchmark::State& state) { OpenAmong(state, 0); }

// A save is an invoice: a header and ten lines under new record numbers.
constexpr int16_t kSavedFile = 102;
constexpr int32_t kInvoiceRecords = 11;

struct Line {
  int32_t account;
  char memo[40];
};

class SaveInvoice : public TransactionManager::AtomicUnit {
 public:
  SaveInvoice() : AtomicUnit(0, 0) {}

  bool Perform() override {
    static VXDataDict fields[] = {
        {VXDL_FIELD_LONG, 0, offsetof(Line, account)},
        {VXDL_FIELD_STRING, sizeof(Line::memo), offsetof(Line, memo)},
        {VXDL_FIELD_END},
    };
    static const DataDictInfo dictionary(fields, sizeof(Line));
    std::vector<int32_t> numbers;
    GetManyAvailableRecNums(kInvoiceRecords, numbers);
    Line line = {};
    DataDictRecordBuffer buffer(&line, dictionary);
    for (const int32_t number : numbers) {
      line.account = number % 97;
      if (!DBRecord(kSavedFile, numbers.front(), number).Write(buffer)) return false;
    }
    return !numbers.empty();
  }
};

// Saves until `until`, and says how many saves were made; -1 when one failed.
int64_t SaveUntil(Clock::time_point until) {
  int64_t saves = 0;
  while (Clock::now() < until) {
    if (TransactionManager(new SaveInvoice()).Execute() != kTransactionOk) return -1;
    ++saves;
  }
  return saves;
}

constexpr auto kRound = std::chrono::milliseconds(250);

// Each round, every writer saves for the same while; an iteration's time is the round over the saves that
// all of them made in it, so one writer and three compare save for save. A writer whose share falls far
// below the others' fails the case: a fast total bought by starving somebody is no answer.
void SaveSideBySide(benchmark::State& state, int writers) {
  MakeCompanyOnce();
  std::list<OtherUser> others;
  for (int16_t id = 2; id <= writers; ++id) {
    others.emplace_back(id, [](const OtherUser& parent) {
      parent.Send(Host::OpenCompanyFile(kPath, kOpenShared));
      // Each round begins at the clock reading that it is sent, which every process of the machine shares.
      constexpr int64_t kLeave = OtherUser::kLeave;
      for (std::optional<int64_t> start; (start = parent.Receive()) && *start != kLeave;) {
        parent.Send(SaveUntil(Clock::time_point(Clock::duration(*start)) + kRound));
      }
      Host::CloseCompanyFile();
    });
    if (others.back().Receive() != kDBOk) return state.SkipWithError("another writer was not let in");
  }
  if (Host::OpenCompanyFile(kPath, kOpenShared) != kDBOk) return state.SkipWithError("not let in");

  double evenest = 1;  // The fewest saves of a writer over the most, in the least even round.
  for (auto _ : state) {
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(5);
    for (const OtherUser& other : others) other.Send(start.time_since_epoch().count());
    while (Clock::now() < start) {
    }
    std::vector<int64_t> saves = {SaveUntil(start + kRound)};
    for (const OtherUser& other : others) saves.push_back(other.Receive().value_or(-1));
    const auto [fewest, most] = std::ranges::minmax(saves);
    if (fewest <= 0) return state.SkipWithError("a save failed");
    evenest = std::min(evenest, static_cast<double>(fewest) / static_cast<double>(most));
    state.SetIterationTime(Seconds(kRound) / static_cast<double>(std::reduce(saves.begin(), saves.end())));
  }
  Host::CloseCompanyFile();
  state.counters["evenest_share"] = evenest;
  if (evenest < 0.5) state.SkipWithError("the writers' shares were unequal");
}

void SaveThreeWriters(benchmark::State& state) { SaveSideBySide(state, 3); }
void SaveOneWriter(benchmark::State& state) { SaveSideBySide(state, 1); }

BENCHMARK(OpenAsSixtyFourth)->Name("open_users/vxtools")->UseManualTime()->Iterations(20);
BENCHMARK(OpenAsFirst)->Name("open_users/baseline")->UseManualTime()->Iterations(20);
BENCHMARK(SaveThreeWriters)->Name("save_three_writers/vxtools")->UseManualTime()->Iterations(4);
BENCHMARK(SaveOneWriter)->Name("save_three_writers/baseline")->UseManualTime()->Iterations(4);

}  // namespace
