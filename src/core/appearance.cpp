#include "vxtools/core/appearance.h"

#include "vxbasekit/profile.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxtools/core/ini_files.h"

namespace {

bool skinDisabled = false;

bool ReadLumatoggleSwitch(const char* key) {
  return _UtilGetPrivateProfileInt("UIREFRESH", key, 1, GetVXDataIniFileName()) > 0;
}

}  // namespace

bool GlueIsAccessibiltyEnabled() {
  static const bool on =
      _UtilGetPrivateProfileInt("ACCESSIBILITY", "VXACCESSIBILITY", -1, GetVXDataIniFileName()) == 1;
  return on;
}

bool GlueIsHighContrastThemeOn() {
  HIGHCONTRASTA setting;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
         (setting.dwFlags & HCF_HIGHCONTRASTON);
}

bool GlueIsLumatoggleFontEnabled() {
  static const bool on = ReadLumatoggleSwitch("LumatoggleFont");
  return on;
}

bool GlueIsLumatoggleThemeEnabled() {
  static const bool on =
      !GlueIsAccessibiltyEnabled() && !GlueIsHighContrastThemeOn() && ReadLumatoggleSwitch("LumatoggleTheme");
  return on;
}

bool GlueIsLumatoggleSkinEnabled() {
  static const bool on = GlueIsLumatoggleThemeEnabled() && ReadLumatoggleSwitch("LumatoggleSkin");
  return on && !skinDisabled;
}

void GlueSetLumatoggleDisabled() { skinDisabled = true; }

bool IsRemoteSessionOn() { return GetSystemMetrics(SM_REMOTECONTROL) || GetSystemMetrics(SM_REMOTESESSION); }
