// The machine that the application runs on.
#pragma once

#include "vxbasekit/export.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/process.h"
#include "vxplatform/version.h"

namespace Util {

inline TString GetMachineName() { return Platform::ComputerName(); }

inline bool IsWindowsNT4orLater() { return Platform::GetSystemVersion().major >= 4; }
inline bool IsWindows2000orLater() { return Platform::GetSystemVersion().major >= 5; }
inline bool IsWindowsVistaOrLater() { return Platform::GetSystemVersion().major >= 6; }

// Whether the machine is going down. The application says so when it is told; a signal handler may do that.
class VXBASEKIT_API OSShutdown {
 public:
  static bool IsInProgress();
  static void SetInProgress(bool inProgress);
};

// How much is left, in per cent, of the handles and of the address space that this process may use. False
// when that cannot be measured.
VXBASEKIT_API bool GetFreeSystemResources32(int* handles, int* addressSpace);

}  // namespace Util
