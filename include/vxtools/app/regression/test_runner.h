// Steps through regression tests and logs their verdicts. A step may wait, so a run needs the application's
// message loop and idle time until GetInstanceMayBeNull answers null. For the user-interface thread only.
//
//   TestRunner::Start({.tests = {&namesHaveTerms}, .logFolder = folder, .logFileName = "Nightly"});
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/files.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxtools/app/regression/regression_test.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/entrybase_views.h"

struct EdListTag;

struct TestPlan {
  struct Transaction {
    TViewType type;
    uint32_t recNum;
  };

  // After each verdict, the callback hears of every element that was written at or after `lastScanTime`,
  // which then becomes the time of the newest. `isNew` says that the element was also first written by then
  // or later.
  struct WatchedList {
    EdListTag* list;
    uint32_t lastScanTime;
    void (*callback)(int32_t recNum, bool isNew, void* data);
    void* data;
  };

  std::vector<RegressionTest*> tests;  // They stay the caller's, and must outlive the run.
  std::vector<Transaction> transactions = {};
  std::vector<WatchedList> watchedLists = {};

  Util::TString logFolder = {};    // Empty for the working folder.
  Util::TString logFileName = {};  // ".Log" is added to a name without a dot. An older log is overwritten.
  bool closeAndQuit = false;       // Whether the company file is closed and the application ends afterwards.
};

class VXTOOLS_API TestRunner {
 public:
  // Begins a run, and goes as far as it can without waiting. False when another is in progress.
  static bool Start(TestPlan plan);

  // The run in progress. It deletes itself in the idle time after its last test; deleting it between two
  // steps gives it up.
  static TestRunner* GetInstanceMayBeNull() { return s_currentInstance; }

  TestRunner(const TestRunner&) = delete;
  TestRunner& operator=(const TestRunner&) = delete;
  ~TestRunner();

  // The host calls this for every form that opens. True when the current test has taken charge of it; its
  // step is then repeated from the message loop.
  static bool FormShown(FormMgrTag* form, LogUserAction::FormKind kind, const char* name);

  // Repeats the step that waits; after a time-out, skips to the test's end. Not from inside a step.
  void Resume(bool timedOut);

  // Each has Resume called after so long, in place of any such call that is pending.
  void StartWaitTimer(UINT milliseconds);    // As a time-out.
  void StartResumeTimer(UINT milliseconds);  // As the end of a pause.

  // A log that cannot be opened is reported, and tried again the next time.
  void Log(const char* text);

  bool IsFinished() const { return m_testIndex >= m_plan.tests.size(); }

 private:
  enum Phase { kBegin, kStart, kNames, kItems, kTransactions, kEnd };

  struct Step {
    RegressionTest::TestResponse response;
    Util::TString text = {};
    bool endsPhase = false;
  };

  explicit TestRunner(TestPlan plan) : m_plan(std::move(plan)) {}

  RegressionTest& CurrentTest() const { return *m_plan.tests[m_testIndex]; }

  void Run();
  Step TakeStep();
  template <class Element>
  Step TestElement(RegressionTest::TestResponse (RegressionTest::*test)(Element*), int16_t typeNames);
  Step TestTransaction();
  void RecordVerdict(const Step& step);
  void MoveOn();

  static void OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void StopTimers();
  bool OpenLog();

  static TestRunner* s_currentInstance;

  TestPlan m_plan;
  Util::Stream m_log;
  size_t m_testIndex = 0;
  int32_t m_elementIndex = 0;
  Phase m_phase = kBegin;
  bool m_inStep = false;
  UINT_PTR m_waitTimer = 0;
  UINT_PTR m_resumeTimer = 0;
};
