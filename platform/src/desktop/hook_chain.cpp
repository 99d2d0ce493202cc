#include "desktop/hook_chain.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

#include "desktop/handles.h"
#include "vxplatform/errors.h"
#include "vxplatform/process.h"

namespace {

struct HookEntry {
  uintptr_t serial;  // 0 in a free entry. A newer hook has a higher one.
  int kind;
  HOOKPROC procedure;
};

// Plain data, so that a hook can still be removed while its thread ends.
thread_local std::array<HookEntry, Platform::kMaxHooks> hooks;

// A copy, so that a hook may remove itself and still pass the call on.
thread_local HookEntry runningHook;

class RunningHookScope {
 public:
  explicit RunningHookScope(const HookEntry& hook) : m_outer(std::exchange(runningHook, hook)) {}
  ~RunningHookScope() { runningHook = m_outer; }

 private:
  HookEntry m_outer;
};

LRESULT CallNewestBefore(uintptr_t serial, int kind, int code, WPARAM wParam, LPARAM lParam) {
  HookEntry next{};
  for (const HookEntry& hook : hooks) {
    if (hook.kind == kind && hook.serial < serial && hook.serial > next.serial) next = hook;
  }
  if (!next.procedure) return 0;

  const RunningHookScope scope(next);
  return next.procedure(code, wParam, lParam);
}

}  // namespace

void Platform::CallHooks(int kind, WPARAM wParam, LPARAM lParam) {
  CallNewestBefore(UINTPTR_MAX, kind, HC_ACTION, wParam, lParam);
}

HHOOK SetWindowsHookExA(int kind, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
  if ((kind != WH_GETMESSAGE && kind != WH_FOREGROUNDIDLE) || !procedure ||
      threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto free = std::ranges::find(hooks, uintptr_t{0}, &HookEntry::serial);
  if (free == hooks.end()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }

  static std::atomic<uintptr_t> lastSerial;
  *free = {++lastSerial, kind, procedure};
  return Platform::HandleOf<HHOOK>(free->serial);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  const auto found = std::ranges::find(hooks, Platform::SerialOf(hook), &HookEntry::serial);
  if (!hook || found == hooks.end()) return FALSE;
  *found = {};
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  return CallNewestBefore(runningHook.serial, runningHook.kind, code, wParam, lParam);
}
