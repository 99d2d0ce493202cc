// This process: who it is, how it ends, and how it hands a document to another program.
#pragma once

#include <functional>
#include <string>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// Never 0.
VXPLATFORM_API DWORD GetCurrentThreadId();
VXPLATFORM_API DWORD GetCurrentProcessId();
VXPLATFORM_API HANDLE GetCurrentProcess();

struct SYSTEM_INFO {
  uintptr_t lpMaximumApplicationAddress = 0;
  DWORD dwNumberOfProcessors = 0;
};

VXPLATFORM_API void GetSystemInfo(SYSTEM_INFO* info);

// Ends this process at once, with no destructor run. `process` must be GetCurrentProcess().
[[noreturn]] VXPLATFORM_API void TerminateProcess(HANDLE process, UINT exitCode);

// Shows `message` in a message box and ends the process with kFatalExitCode.
[[noreturn]] VXPLATFORM_API void FatalAppExitA(UINT reserved, const char* message);

namespace Platform {

inline constexpr UINT kFatalExitCode = 255;

// Runs in place of the end of the process. It may throw; if it returns, the process ends after all.
using ExitHandler = std::function<void(UINT exitCode)>;

// Installs `handler` (empty: none) and answers the one installed before.
VXPLATFORM_API ExitHandler SetExitHandler(ExitHandler handler);

// Asks for `document`, a file or a web address, to be shown by `program`. No shell is involved: whatever the
// document's name holds, it is one argument. Answers ERROR_SUCCESS or why the program did not start.
VXPLATFORM_API DWORD Launch(const char* program, const char* document);

// The default handler leaves the choice of program to the desktop (xdg-open).
using LaunchHandler = std::function<DWORD(const char* program, const char* document)>;
VXPLATFORM_API LaunchHandler SetLaunchHandler(LaunchHandler handler);

// Whether the caller runs on the thread that loaded the libraries, which is the user-interface thread.
VXPLATFORM_API bool IsMainThread();

// The machine's name without its domain.
VXPLATFORM_API std::string ComputerName();

}  // namespace Platform
