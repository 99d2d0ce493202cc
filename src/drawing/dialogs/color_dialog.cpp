#include "vxtools/drawing/color_dialog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "drawing/dialogs/help_command.h"
#include "vxplatform/desktop/color_dialog.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/imports/viewkit_dialogs.h"

namespace {

constexpr int kColorTextSize = sizeof "255,255,255";
constexpr COLORREF kChannelBits = 0xFFFFFF;

using CustomColors = std::array<COLORREF, CHOOSECOLORA::kCustomColors>;

// People edit ini files, so anything is read as some colour.
COLORREF ParseColor(const char* text) {
  int channels[3] = {};
  for (int& channel : channels) {
    channel = static_cast<int>(std::min(std::llabs(std::strtoll(text, nullptr, 10)), 255LL));
    const char* comma = std::strchr(text, ',');
    if (!comma) break;
    text = comma + 1;
  }
  return RGB(channels[0], channels[1], channels[2]);
}

CustomColors ReadCustomColors() {
  CustomColors colors;
  for (int i = 0; i < std::ssize(colors); ++i) {
    char fallback[kColorTextSize];
    char text[kColorTextSize];
    GetIndStringC(fallback, GetVXWinInstance(), kDefaultColorList, DefaultColorTexts::kFirst + i,
                  sizeof fallback);
    ReadIniString(kColorIniKeyList, ColorIniKeyTexts::kFirstColor + i, text, sizeof text, fallback,
                  GetVXDataIniFileName());
    colors[i] = ParseColor(text);
  }
  return colors;
}

void WriteCustomColors(const CustomColors& colors) {
  for (int i = 0; i < std::ssize(colors); ++i) {
    const Util::TString text =
        Util::Format("%d,%d,%d", GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]));
    WriteIniString(kColorIniKeyList, ColorIniKeyTexts::kFirstColor + i, text.c_str());
  }
}

// The dialog doubles its width to define custom colours, and is placed to be centred then.
void PlaceOnMonitor(HWND dialog) {
  RECT rect;
  if (!GetWindowRect(dialog, &rect)) return;
  const auto width = static_cast<int16_t>(rect.right - rect.left);
  const auto height = static_cast<int16_t>(rect.bottom - rect.top);
  RECT monitor = rect;
  ScreenRectToMonitorRect(&monitor, false);
  MoveWindow(dialog, monitor.left + (monitor.right - monitor.left - 2 * width) / 2,
             monitor.top + (monitor.bottom - monitor.top - height) / 3, width, height, TRUE);
}

uintptr_t ColorDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetWindowTextA(dialog, GetVXWinString(kDialogTitleList, DialogTitleTexts::kChooseColor).c_str());
    PlaceOnMonitor(dialog);
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == pshHelp) {
    ExecuteCommand(HelpCommand("HAP_CHANGE_COLOR_REGISTER_TEMPLATE"));
    return 1;
  }
  return 0;
}

}  // namespace

bool ChooseVeskColor(HWND owner, GlueColorTag* color) {
  const COLORREF before = GlueColorToColorRef(*color);
  CustomColors custom = ReadCustomColors();
  CHOOSECOLORA dialog = {.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .rgbResult = before,
                         .lpCustColors = custom.data(),
                         .Flags = CC_RGBINIT | CC_SHOWHELP | CC_ENABLEHOOK,
                         .lpfnHook = ColorDlgHookProc};
  // The mark of a colour that is relative to the palette does not come back from the dialog.
  const bool changed = ChooseColorA(&dialog) && ((dialog.rgbResult ^ before) & kChannelBits) != 0;
  if (changed) GlueColorRefToColor(dialog.rgbResult, color);
  WriteCustomColors(custom);
  return changed;
}
