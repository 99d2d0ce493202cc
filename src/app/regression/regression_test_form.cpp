#include "vxtools/app/regression/regression_test_form.h"

#include <utility>

#include "vxbasekit/ops.h"
#include "vxtools/app/imports/panelkit_automation.h"
#include "vxtools/app/regression/test_runner.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/drawing/imports/viewkit_commands.h"

namespace {

constexpr UINT kTimeToOpenMs = 10000;
constexpr UINT kTimeToCloseMs = 2000;
constexpr size_t kFieldTextSize = 5000;

// The form may be gone already: the test may have pushed its OK button.
HWND WindowOf(const FormMgrTag* form) {
  const bool formExists = GlueValidHandle(form, FormMgrTag::kMemoryTag, sizeof *form, false, 0, 0);
  return VX_VERIFY(formExists) ? form->window : nullptr;
}

}  // namespace

bool RegressionTestForm::OnFormShow(FormMgrTag* form, LogUserAction::FormKind kind, const char* name) {
  if (kind != LogUserAction::kForm) {
    RegressionTest::OnFormShow(form, kind, name);
  } else if (m_state == FormStarting) {
    m_form = form;
    m_state = FormGoing;
    return true;
  } else {
    Log("Unexpected form start\n");
  }
  DestroyForm(form);
  return false;
}

RegressionTest::TestResponse RegressionTestForm::StartFormWithVXCommand(const Util::TString& command) {
  m_state = FormStarting;
  ExecuteCommandDelayed(CCommandAndArgs(command));
  if (TestRunner* runner = TestRunner::GetInstanceMayBeNull()) runner->StartWaitTimer(kTimeToOpenMs);
  return kWait;
}

RegressionTest::TestResponse RegressionTestForm::DestroyForm(FormMgrTag* form) {
  if (!form) form = m_form;
  if (!VerifyFormIsGoing(form)) return kFailed;

  if (const HWND window = WindowOf(form)) GlueDisposeWindow(window);
  if (form == m_form) {
    m_form = nullptr;
    m_state = FormDestroyed;
  }
  if (TestRunner* runner = TestRunner::GetInstanceMayBeNull()) runner->StartResumeTimer(kTimeToCloseMs);
  return kWait;
}

void RegressionTestForm::DumpFormToLogfile() {
  if (VerifyFormIsGoing(m_form)) Log("Form Contents:\n%s\n", FormMgrXMLDump(m_form).c_str());
}

Util::TString RegressionTestForm::GetText(int fieldID) {
  if (!VerifyField(fieldID)) return {};
  char text[kFieldTextSize];
  FormMgrGetObjTitle(m_form, static_cast<int16_t>(fieldID), text, sizeof text);
  return text;
}

bool RegressionTestForm::PutText(int fieldID, const Util::TString& text) {
  if (!VerifyField(fieldID)) return false;
  FormMgrSetObjTitle(m_form, static_cast<int16_t>(fieldID), text.c_str());
  return true;
}

bool RegressionTestForm::PushButton(int fieldID) {
  if (!VerifyField(fieldID)) return false;
  FormMgrObjClick(m_form, static_cast<int16_t>(fieldID));
  return true;
}

bool RegressionTestForm::VerifyFormIsGoing(const FormMgrTag* form) const {
  return VX_VERIFY(form && (m_state == FormGoing));
}

bool RegressionTestForm::VerifyField(int fieldID) const {
  if (!VerifyFormIsGoing(m_form)) return false;
  const bool fieldExists =
      std::in_range<int16_t>(fieldID) && FormMgrGetObjHandle(m_form, static_cast<int16_t>(fieldID));
  return VX_VERIFY(fieldExists);
}
