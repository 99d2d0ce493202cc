#include "vxtools/app/regression/test_runner.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/drawing/imports/viewkit_commands.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/locks/imports/entrywork.h"
#include "vxtools/values/money_text.h"
#include "vxtools/values/system_time.h"

namespace {

using enum RegressionTest::TestResponse;

// Their amounts are stored with the other sign than users know them by.
constexpr TViewBitset kNegatedTypes = {3, 6, 9, 14, 19};

// The runner cannot delete itself while Run is on the stack.
class TearDownTestRunner final : public SequencedAppMsg {
  void ProcessMsg() override {
    // The run that posted this may have been deleted since, and another begun.
    TestRunner* runner = TestRunner::GetInstanceMayBeNull();
    if (runner && runner->IsFinished()) delete runner;
  }
};

Util::TString TypeName(int16_t list, int32_t type) {
  return GetVXWinString(list, static_cast<uint16_t>(type));
}

// "Invoice 03/05/2024 1,250.00 #1041"
Util::TString Describe(CTransaction& transaction) {
  const TViewType type = transaction.GetType();
  const BalType amount =
      kNegatedTypes.test(type) ? BalNegate(transaction.GetAmount()) : transaction.GetAmount();
  char amountText[kMoneyTextSize];
  return TypeName(kTransactionTypeList, type) + " " + DateToString(transaction.GetDate(), kFourDigitYear) +
         " " + Money2StrNoCurrency_s(amountText, sizeof amountText, amount, 0) + " #" +
         transaction.GetSourceDocNumber();
}

void Rescan(TestPlan::WatchedList& watched) {
  const uint32_t since = watched.lastScanTime;
  const int32_t lastRecNum = watched.list->GetFileCount();
  for (int32_t recNum = 1; recNum <= lastRecNum; ++recNum) {
    const EdListItemHdrTag* header = EdListGetElementHeader(watched.list, recNum);
    if (!header || !header->record) continue;
    const uint32_t written = std::max(header->record->timeStamp, header->record->modTimeStamp);
    if (written < since) continue;
    watched.lastScanTime = std::max(watched.lastScanTime, written);
    watched.callback(recNum, header->record->timeStamp >= since, watched.data);
  }
}

Util::TString LogPath(const TestPlan& plan) {
  Util::TString path = plan.logFolder;
  if (!path.IsEmpty() && !Platform::IsSeparator(path.View().back())) path += '\\';
  path += plan.logFileName;
  if (Util::FindCharacter(plan.logFileName, '.') == Util::kNotFound) path += ".Log";
  return path;
}

}  // namespace

TestRunner* TestRunner::s_currentInstance = nullptr;

bool TestRunner::Start(TestPlan plan) {
  if (s_currentInstance) return false;
  s_currentInstance = new TestRunner(std::move(plan));
  s_currentInstance->Run();
  return true;
}

TestRunner::~TestRunner() {
  StopTimers();
  m_log.reset();
  if (VX_VERIFY(this == s_currentInstance)) s_currentInstance = nullptr;
  if (m_plan.closeAndQuit) {
    ExecuteCommand(CCommandAndArgs("vxw:close_company"));
    ExecuteCommand(CCommandAndArgs("vxw:quit?ForceClose=YES"));
  }
}

// ---- Stepping

void TestRunner::Run() {
  while (!IsFinished()) {
    m_inStep = true;
    const Step step = TakeStep();
    m_inStep = false;

    if (step.response == kWait) return;
    if (step.response == kPassed || step.response == kFailed) RecordVerdict(step);
    ++m_elementIndex;
    if (step.response == kPhaseFinished || step.endsPhase) MoveOn();
  }
  RegressionTest::Log("\n=============\nSorrelmark Unit and Regression Tests Ending on %s.\n",
                      DateAndTimeToString(GetVXRealSystemTime(), kFourDigitYear).c_str());
  new TearDownTestRunner;
}

TestRunner::Step TestRunner::TakeStep() {
  switch (m_phase) {
    case kBegin:
      RegressionTest::Log(">>>> Begin Test for '%s':\n", CurrentTest().GetTestName().c_str());
      break;
    case kStart: return {CurrentTest().StartTest(), "Test starting", true};
    case kNames: return TestElement(&RegressionTest::TestWithNames, kNameTypeList);
    case kItems: return TestElement(&RegressionTest::TestWithItems, kItemTypeList);
    case kTransactions: return TestTransaction();
    case kEnd: return {CurrentTest().EndTest(), "Test ending", true};
  }
  return {kPhaseFinished};
}

template <class Element>
TestRunner::Step TestRunner::TestElement(RegressionTest::TestResponse (RegressionTest::*test)(Element*),
                                         int16_t typeNames) {
  const int32_t recNum = EdListGetRecNumAt(EdListTypeToList(Element::kListType), m_elementIndex + 1);
  if (recNum == 0) return {kPhaseFinished};

  Element element(recNum, kFeatureGeneral);
  const Util::TString text = TypeName(typeNames, element.GetTypeCode()) + ": " + element.GetQualifiedName();
  return {(CurrentTest().*test)(&element), text};
}

TestRunner::Step TestRunner::TestTransaction() {
  const auto index = static_cast<size_t>(m_elementIndex);
  if (index >= m_plan.transactions.size()) return {kPhaseFinished};

  const auto [type, recNum] = m_plan.transactions[index];
  const std::unique_ptr<CTransaction> transaction = CTransaction::Create(recNum, kFeatureGeneral, type);
  if (!transaction) {
    return {kFailed,
            TypeName(kTransactionTypeList, type) + Util::Format(" record %u cannot be read", recNum)};
  }
  const Util::TString text = Describe(*transaction);
  return {CurrentTest().TestWithTransactions(transaction.get()), text};
}

void TestRunner::RecordVerdict(const Step& step) {
  RegressionTest::Log(step.response == kPassed ? "PASSED: %s\n" : "FAILED: %s\n", step.text.c_str());
  std::ranges::for_each(m_plan.watchedLists, Rescan);
}

void TestRunner::MoveOn() {
  m_elementIndex = 0;
  if (m_phase != kEnd) {
    m_phase = static_cast<Phase>(m_phase + 1);
    return;
  }
  RegressionTest::Log("<<<< End Test for '%s':\n", CurrentTest().GetTestName().c_str());
  m_phase = kBegin;
  ++m_testIndex;
}

// ---- Waiting

bool TestRunner::FormShown(FormMgrTag* form, LogUserAction::FormKind kind, const char* name) {
  TestRunner* runner = s_currentInstance;
  if (!runner || runner->IsFinished() || !runner->CurrentTest().OnFormShow(form, kind, name)) return false;
  runner->StartResumeTimer(0);
  return true;
}

void TestRunner::Resume(bool timedOut) {
  StopTimers();
  if (IsFinished()) return;
  if (timedOut) {
    Log("Wait Timer fired; aborting current test.  Sorry!\n");
    m_phase = kEnd;
  }
  Run();
}

void TestRunner::StartWaitTimer(UINT milliseconds) {
  StopTimers();
  m_waitTimer = SetTimer(nullptr, 0, milliseconds, OnTimer);
}

void TestRunner::StartResumeTimer(UINT milliseconds) {
  StopTimers();
  m_resumeTimer = SetTimer(nullptr, 0, milliseconds, OnTimer);
}

void TestRunner::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A step may run a message loop of its own. The timer then runs on, and fires again after the step.
  TestRunner* runner = s_currentInstance;
  if (runner && !runner->m_inStep) runner->Resume(id == runner->m_waitTimer);
}

void TestRunner::StopTimers() {
  for (UINT_PTR* timer : {&m_waitTimer, &m_resumeTimer}) {
    if (*timer) KillTimer(nullptr, std::exchange(*timer, 0));
  }
}

// ---- The log

void TestRunner::Log(const char* text) {
  if (!m_log && !OpenLog()) return;
  std::fputs(text, m_log.get());
  std::fflush(m_log.get());  // The next step may be the one that brings the application down.
}

bool TestRunner::OpenLog() {
  const Util::TString path = LogPath(m_plan);
  m_log.reset(Util::_VXfopen(path.c_str(), "wt"));
  if (m_log) return true;

  const int error = errno;
  VX_LOG("Cannot open log file because of errno_t %d: %s", error, path.c_str());
  MessageBoxA(nullptr, path.c_str(), "Cannot open log file", MB_OK);
  return false;
}
