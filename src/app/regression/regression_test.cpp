#include "vxtools/app/regression/regression_test.h"

#include "vxbasekit/ops.h"
#include "vxtools/app/regression/test_runner.h"

RegressionTest::~RegressionTest() = default;

bool RegressionTest::OnFormShow(FormMgrTag*, LogUserAction::FormKind kind, const char* name) {
  if (kind != LogUserAction::kForm && name && *name) Log("Unexpected Form started: '%s'\n", name);
  return false;
}

void RegressionTest::Log(const char* format, ...) {
  if (!VX_VERIFY(TestRunner::GetInstanceMayBeNull())) return;
  va_list arguments;
  va_start(arguments, format);
  const Util::TString text = Util::FormatV(format, arguments);
  va_end(arguments);
  TestRunner::GetInstanceMayBeNull()->Log(text.c_str());
}
