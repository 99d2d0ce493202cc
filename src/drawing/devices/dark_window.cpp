/*
 * Keeps a flag that tells whether the window colour is dark, read when the watch starts and again
 * at each colour and font notification; after GDrawDevTermMod it keeps its last value.
 */
#include "drawing/devices/dark_window.h"

#include <optional>
#include <utility>

#include "vxplatform/graphics/display.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/device.h"

namespace {

constinit bool windowColorIsDark = false;
constinit bool watchStarted = false;

class GDrawDevColorAndFontChange final : public CNotify<CNotifyColorAndFontChange> {
 public:
  GDrawDevColorAndFontChange() { OnNotify(nullptr); }
  void OnNotify(const CNotifyColorAndFontChange*) override {
    windowColorIsDark = IsDark(GetSysColor(COLOR_WINDOW));
  }
};

constinit std::optional<GDrawDevColorAndFontChange> listener;

}  // namespace

void WatchWindowColor() {
  // watchStarted stays set after the listener is gone, so devices made later do not create it
  // again.
  if (!std::exchange(watchStarted, true)) listener.emplace();
}

bool IsWindowColorDark() { return windowColorIsDark; }

void GDrawDevTermMod() { listener.reset(); }
