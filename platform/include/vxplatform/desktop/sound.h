// Sounds. The platform has no loudspeaker: it hands them to the application, and is silent without one.
#pragma once

#include <functional>
#include <string>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr DWORD SND_ASYNC = 0x1;      // Do not wait for the end.
inline constexpr DWORD SND_NODEFAULT = 0x2;  // Play nothing in place of a sound that is missing.

// Plays a sound file. FALSE when there is no such file, or the handler does not play it. `module` is unused.
VXPLATFORM_API BOOL PlaySound(const char* file, HMODULE module, DWORD flags);

VXPLATFORM_API BOOL Beep(DWORD hertz, DWORD milliseconds);

namespace Platform {

// Each answers whether it made the sound. `path` is in the form that the system's own calls take.
using SoundHandler = std::function<bool(const std::string& path, DWORD flags)>;
using ToneHandler = std::function<bool(DWORD hertz, DWORD milliseconds)>;

// Each answers the handler that it replaces.
VXPLATFORM_API SoundHandler SetSoundHandler(SoundHandler handler);
VXPLATFORM_API ToneHandler SetToneHandler(ToneHandler handler);

// Makes the keys below HKEY_CURRENT_USER in which applications register their sound events, if they are
// missing: "AppEvents\EventLabels" and "AppEvents\Schemes\Apps".
VXPLATFORM_API bool CreateSoundScheme();

}  // namespace Platform
