/*
 * Passes sounds and tones to replaceable handlers, which report failure until a program sets its
 * own, and creates the registry keys of a sound scheme. PlaySound calls its handler only for a
 * file that exists, and hands it the path in native form.
 */
#include "vxplatform/desktop/sound.h"

#include <algorithm>

#include "handler_slot.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/registry/registry.h"

namespace {

constexpr const char* kSchemeKeys[] = {"AppEvents\\EventLabels", "AppEvents\\Schemes\\Apps"};

auto& SoundSlot() {
  static auto& slot = *new Platform::HandlerSlot<bool(const std::string&, DWORD)>(
      [](const std::string&, DWORD) { return false; });
  return slot;
}

auto& ToneSlot() {
  static auto& slot = *new Platform::HandlerSlot<bool(DWORD, DWORD)>([](DWORD, DWORD) { return false; });
  return slot;
}

}  // namespace

BOOL PlaySound(const char* file, HMODULE /*module*/, DWORD flags) {
  return file && PathFileExistsA(file) && SoundSlot()(Platform::NativePath(file), flags);
}

BOOL Beep(DWORD hertz, DWORD milliseconds) { return ToneSlot()(hertz, milliseconds); }

namespace Platform {

SoundHandler SetSoundHandler(SoundHandler handler) { return SoundSlot().Exchange(std::move(handler)); }

ToneHandler SetToneHandler(ToneHandler handler) { return ToneSlot().Exchange(std::move(handler)); }

bool CreateSoundScheme() {
  // Stops at the first key that fails. A key that already exists is opened and counts as success,
  // so repeated calls do no harm.
  return std::ranges::all_of(kSchemeKeys, [](const char* path) {
    OwnedKey key;
    return RegCreateKeyExA(HKEY_CURRENT_USER, path, nullptr, KEY_READ, key.Receive(), nullptr) ==
           ERROR_SUCCESS;
  });
}

}  // namespace Platform
