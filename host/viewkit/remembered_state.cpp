#include "vxbasekit/ops.h"
#include "vxhost/company_settings.h"
#include "vxtools/app/imports/viewkit_application.h"

void BringBackAllOneTimeMessages() { VX_VERIFY(Host::ClearSettings(Host::SettingsTopic::kHiddenMessages)); }

void WindowClearWindowPositions() { VX_VERIFY(Host::ClearSettings(Host::SettingsTopic::kWindowPositions)); }
