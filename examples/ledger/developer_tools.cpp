// A regression test that runs inside the application: it checks the customers and works a developer's form.
#include "chapters.h"
#include "vxhost/commands.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/app/developer/lock_contention_tools.h"
#include "vxtools/app/regression/regression_test_form.h"
#include "vxtools/app/regression/test_runner.h"
#include "vxtools/records/imports/names.h"

namespace {

constexpr char kCompanyFile[] = "Checked.vxw";
constexpr char kOpenTools[] = "vxw:lock_contention_tools";

class Checkup : public RegressionTestForm {
 public:
  Checkup() : RegressionTestForm("Checkup") {}

  TestResponse StartTest() override {
    if (GetFormState() == NoForm) return StartFormWithVXCommand(kOpenTools);
    if (GetFormState() == FormDestroyed) return kPassed;
    for (int push = 0; push < 2; ++push) {
      PushButton(LockContentionToolsForm::kGlobalLockButton);
      Log("The form says: %s\n", GetText(LockContentionToolsForm::kGlobalLockText).c_str());
    }
    return DestroyForm(nullptr);
  }

  TestResponse TestWithNames(CName* name) override { return name->Record().inactive ? kNoVerdict : kPassed; }
};

void RunUntilTestsEnd() {
  for (MSG message; Host::ProcessPostedMessages(), TestRunner::GetInstanceMayBeNull();) {
    if (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  }
}

}  // namespace

void RunRegressionTest() {
  PrintHeading("A regression test");
  StartCompanyFile(kCompanyFile, kOpenShared);
  Host::AddElement<CName>("Oakley Joinery");
  Host::AddElement<CName>("Oakley Joinery:Staircase");
  Host::SetCommandHandler([](std::string_view command, HWND) {
    if (command == kOpenTools) LockContentionToolsForm().DoModal();
    return command == kOpenTools;
  });

  Checkup checkup;
  TestRunner::Start({.tests = {&checkup}, .logFileName = "Checkup"});
  RunUntilTestsEnd();
  const std::string log = Platform::ReadWholeFile("Checkup.Log").value();
  PrintLine(Util::Trimmed(log));
  Require(log.find("PASSED: Test starting") != log.npos, "the form did not open");

  Host::SetCommandHandler(nullptr);
  Host::CloseCompanyFile();
}
