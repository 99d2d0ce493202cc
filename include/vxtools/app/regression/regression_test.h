// Tests that run inside the product, against the open company file. A TestRunner asks each to start, to test
// every name, every item and the listed transactions, and to end; a test overrides the steps that it needs.
//
//   class NamesHaveTerms : public RegressionTest {
//     using RegressionTest::RegressionTest;
//     TestResponse TestWithNames(CName* name) override { return name->Record().terms ? kPassed : kFailed; }
//   };
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/export.h"
#include "vxtools/telemetry/user_action.h"

class CItem;
class CName;
class CTransaction;
struct FormMgrTag;

class VXTOOLS_API RegressionTest : public CNotify<CNotifyInitMod>, public CNotify<CNotifyTermMod> {
 public:
  enum TestResponse {
    kPassed = 0,
    kFailed = 1,
    kNoVerdict = 2,  // Go on with the next element, and log nothing.
    kWait = 3,       // The step is repeated when the runner is resumed.
    kPhaseFinished = 4,
  };

  explicit RegressionTest(const char* name) : m_name(name) {}
  ~RegressionTest() override;

  const Util::TString& GetTestName() const { return m_name; }
  virtual const char* GetCategories() const { return "all"; }

  // What a step is given lasts until it answers.
  virtual TestResponse StartTest() { return kPhaseFinished; }
  virtual TestResponse TestWithNames(CName*) { return kPhaseFinished; }
  virtual TestResponse TestWithItems(CItem*) { return kPhaseFinished; }
  virtual TestResponse TestWithTransactions(CTransaction*) { return kPhaseFinished; }
  virtual TestResponse EndTest() { return kPhaseFinished; }

  // A form has opened while this test was the current one. True if the test takes charge of it. This one
  // never does, and logs a form that has a name and is not of the kind kForm.
  virtual bool OnFormShow(FormMgrTag* form, LogUserAction::FormKind kind, const char* name);

  void OnNotify(const CNotifyInitMod*) override {}
  void OnNotify(const CNotifyTermMod*) override {}

  // Writes to the log of the run. Outside a run it fails a check.
  static void Log(const char* format, ...) VX_PRINTF(1, 2);

 private:
  Util::TString m_name;
};
