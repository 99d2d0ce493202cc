#include "vxplatform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <thread>

#include "handler_slot.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"

namespace {

DWORD OpenWithDesktop(const char* /*program*/, const char* document) {
  std::string opener = "xdg-open";
  std::string argument = Platform::NativePath(document);
  if (argument.starts_with('-')) argument.insert(0, "./");  // Or it would be read as an option.

  char* const arguments[] = {opener.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int failure = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ);
  if (failure) return Platform::ErrorFromErrno(failure);
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return ERROR_SUCCESS;
}

auto& ExitSlot() {
  static auto& slot = *new Platform::HandlerSlot<void(UINT)>([](UINT) {});
  return slot;
}

auto& LaunchSlot() {
  static auto& slot = *new Platform::HandlerSlot<DWORD(const char*, const char*)>(OpenWithDesktop);
  return slot;
}

}  // namespace

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE GetCurrentProcess() {
  static char self;
  return &self;
}

void TerminateProcess(HANDLE /*process*/, UINT exitCode) {
  ExitSlot()(exitCode);
  std::fflush(stdout);
  _exit(static_cast<int>(exitCode));
}

void FatalAppExitA(UINT /*reserved*/, const char* message) {
  MessageBoxA(nullptr, message, "Fatal error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  TerminateProcess(GetCurrentProcess(), Platform::kFatalExitCode);
}

namespace Platform {

ExitHandler SetExitHandler(ExitHandler handler) { return ExitSlot().Exchange(std::move(handler)); }

DWORD Launch(const char* program, const char* document) { return LaunchSlot()(program, document); }

LaunchHandler SetLaunchHandler(LaunchHandler handler) { return LaunchSlot().Exchange(std::move(handler)); }

std::string ComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, HOST_NAME_MAX);
  const std::string_view full = name;
  return std::string(full.substr(0, full.find('.')));
}

}  // namespace Platform
