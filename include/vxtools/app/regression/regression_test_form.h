// A regression test that drives a form. Its step is repeated after each wait, so it goes by the state:
//
//   TestResponse StartTest() override {
//     switch (GetFormState()) {
//       case NoForm: return StartFormWithVXCommand("vxw:invoice");
//       case FormGoing: m_total = GetText(kTotal); return DestroyForm(nullptr);
//       default: return m_total == "0.00" ? kPassed : kFailed;
//     }
//   }
#pragma once

#include "vxtools/app/regression/regression_test.h"

class VXTOOLS_API RegressionTestForm : public RegressionTest {
 public:
  explicit RegressionTestForm(const char* name) : RegressionTest(name) {}

  // Takes the first form of the kind kForm after StartFormWithVXCommand as the form under test. Any other
  // goes to DestroyForm.
  bool OnFormShow(FormMgrTag* form, LogUserAction::FormKind kind, const char* name) override;

 protected:
  enum FormState { NoForm = 0, FormStarting = 1, FormGoing = 2, FormDestroyed = 3 };

  FormState GetFormState() const { return m_state; }

  // Has the command executed when the application is idle, and answers kWait. The run goes on when the form
  // has opened; after ten seconds without one it skips to EndTest.
  TestResponse StartFormWithVXCommand(const Util::TString& command);

  // ---- Each of these needs a form under test. Without one it fails a check, and answers kFailed, the empty
  // text or false. So does a field that the form lacks.

  // Ends `form` (null: the one under test), and answers kWait. The run goes on two seconds later.
  TestResponse DestroyForm(FormMgrTag* form);
  void DumpFormToLogfile();

  // At most 4999 characters.
  Util::TString GetText(int fieldID);
  bool PutText(int fieldID, const Util::TString& text);
  bool PushButton(int fieldID);

 private:
  bool VerifyFormIsGoing(const FormMgrTag* form) const;
  bool VerifyField(int fieldID) const;

  FormMgrTag* m_form = nullptr;
  FormState m_state = NoForm;
};
