// The whole start-up and shutdown of an application, as one object for its `main`.
//
//   int main() {
//     Host::Application application;
//     Host::OpenCompanyFile("Books.vxw", kOpenShared);
//     ...
//     application.RunUntilIdle();
//   }
//
// Whatever replaces a part of the platform or the host (the data root, the start-up folder, the edition) is
// set before it is made, and the rest of the library is called only while it lives: before it, what reads the
// ini files (core/ini_files.h), among them the first use of CAppParameters and every lock, fails a check, and
// the modules that the others rely on have not started. A process has one, on its main thread.
#pragma once

#include "vxhost/export.h"
#include "vxplatform/desktop/window.h"

namespace Host {

class VXHOST_API Application {
 public:
  // Starts every module of the library, makes the main frame, and sends CNotifySKUSupportLoaded and then
  // CNotifyInitMod. Where no installation has named the common files folder yet, it names the one that an
  // installation would (vxhost/installation.h), whatever the start-up folder. `frameProcedure` hears the
  // frame's messages, such as the WM_COMMAND of a shortcut.
  // Throws std::bad_alloc when there is no memory to start with.
  explicit Application(Platform::WindowProcedure frameProcedure = {});

  // Closes the company file, sends CNotifyTermMod, and stops the modules, last started first.
  //
  // While an application lives, closing a company file first writes the performance records that are queued
  // and the preferences that have changed.
  ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Does all that is waiting, and returns instead of waiting for more: other users' custom fields, window
  // messages, other users' notices, posted messages, and then the modules' idle work. False once the queue
  // has given a WM_QUIT.
  bool RunUntilIdle();
};

}  // namespace Host
