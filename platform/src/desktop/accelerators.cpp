#include "vxplatform/desktop/accelerators.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vxplatform/desktop/window.h"
#include "vxplatform/module.h"
#include "vxplatform/mutex.h"

struct Platform::AcceleratorTable {
  std::vector<ACCEL> entries;
};

namespace {

constexpr WPARAM kFromAccelerator = 1 << 16;

WORD HeldModifiers() {
  const auto flagIfHeld = [](int key, WORD flag) { return GetAsyncKeyState(key) < 0 ? flag : 0; };
  return flagIfHeld(VK_SHIFT, FSHIFT) | flagIfHeld(VK_CONTROL, FCONTROL) | flagIfHeld(VK_MENU, FALT);
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE module, const char* name) {
  const std::span<const BYTE> bytes = Platform::FindResource(module, name, MAKEINTRESOURCEA(RT_ACCELERATOR));
  if (bytes.empty() || bytes.size() % sizeof(ACCEL) != 0) return nullptr;

  static Platform::Mutex mutex;
  static auto& tables = *new std::map<std::string, Platform::AcceleratorTable>;
  const Platform::MutexLock lock(mutex);
  const auto [place, isNew] = tables.try_emplace(std::string(bytes.begin(), bytes.end()));
  if (isNew) {
    place->second.entries.resize(bytes.size() / sizeof(ACCEL));
    std::memcpy(place->second.entries.data(), bytes.data(), bytes.size());
  }
  return &place->second;
}

BOOL TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message) {
  if (!table || !IsWindow(window) || message->message != WM_KEYDOWN) return FALSE;
  const WORD flags = FVIRTKEY | HeldModifiers();
  const auto found = std::ranges::find_if(table->entries, [&](const ACCEL& entry) {
    return entry.key == message->wParam && (entry.fVirt & ~FNOINVERT) == flags;
  });
  if (found == table->entries.end()) return FALSE;
  SendMessageA(window, WM_COMMAND, kFromAccelerator | found->cmd, 0);
  return TRUE;
}
