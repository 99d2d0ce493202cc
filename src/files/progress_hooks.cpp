/*
 * Connects the progress functions to the callbacks of Util, so that code which knows only those
 * callbacks still moves the bar. The update callback and the shutdown listener are in place as
 * soon as their static objects exist, while the progress callback works only between UtilInitMod
 * and UtilTermMod.
 */
#include "vxtools/files/progress_hooks.h"

#include <utility>

#include "vxbasekit/asynchronous_operation.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/progress.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/files/progress.h"

namespace {

class DefaultProgressCallback final : Util::ProgressCallback {
 public:
  ~DefaultProgressCallback() override {
    // Reached while still hooked if UtilTermMod never ran; Util would otherwise keep a pointer to
    // a destroyed object.
    if (m_isHooked) Unhook();
  }

  void Hook() {
    if (!VX_VERIFY(!m_isHooked)) return;
    // The callback found here is put back by Unhook, so nested hooks have to be undone in reverse
    // order.
    m_replaced = Util::UnknownStepsProgress::SetProgressCallback(this);
    m_isHooked = true;
  }

  void Unhook() {
    if (!VX_VERIFY(m_isHooked)) return;
    Util::UnknownStepsProgress::SetProgressCallback(std::exchange(m_replaced, nullptr));
    m_isHooked = false;
  }

 private:
  void Begin(HINSTANCE module, uint32_t maximum, int16_t messageId, intptr_t text) override {
    DoWorking(module, maximum, messageId, text, 0);
  }
  void Step(uint32_t steps) override { Percent(steps, false); }
  void End() override { EndWorking(); }

  bool m_isHooked = false;
  Util::ProgressCallback* m_replaced = nullptr;
};

class DefaultUpdateCallback final : Util::UpdateCallback {
 public:
  DefaultUpdateCallback() { Util::AsynchronousOperation::SetDefaultUpdateCallback(this); }
  ~DefaultUpdateCallback() override { Util::AsynchronousOperation::SetDefaultUpdateCallback(nullptr); }

 private:
  int32_t Update() override {
    // Zero steps leave the count alone but still refresh the message, and true skips the Alt+Tab
    // check.
    Percent(0, true);
    return 0;
  }
};

class AsynchronousOperationShutdown final : CNotify<CNotifyTermMod> {
  void OnNotify(const CNotifyTermMod*) override { Util::AsynchronousOperation::Shutdown(0); }
};

DefaultProgressCallback progressCallback;
DefaultUpdateCallback updateCallback;
AsynchronousOperationShutdown shutdownListener;

}  // namespace

void UtilInitMod() { progressCallback.Hook(); }

void UtilTermMod() {
  // Listeners are told first, while their progress can still be shown.
  CNotifyUtilTermMod().NotifyAll();
  progressCallback.Unhook();
}
