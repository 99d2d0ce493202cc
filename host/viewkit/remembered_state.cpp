#include "vxhost/company_settings.h"
#include "vxtools/app/imports/viewkit_application.h"

void BringBackAllOneTimeMessages() { Host::ClearSettings(Host::SettingsTopic::kHiddenMessages); }

void WindowClearWindowPositions() { Host::ClearSettings(Host::SettingsTopic::kWindowPositions); }
