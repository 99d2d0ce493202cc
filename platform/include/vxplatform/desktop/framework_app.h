// The application framework's object for a module: what is started when the module is loaded, given idle
// time, and stopped when it is unloaded.
#pragma once

#include "vxplatform/types.h"

class CWinApp {
 public:
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() = 0;
  virtual int ExitInstance() = 0;

  // One pass of idle work; `count` is how many there have been since the last message. TRUE asks for another.
  // The framework keeps the first pass free, so that input which follows at once waits for nothing.
  virtual BOOL OnIdle(int32_t count) { return count <= 0; }

  // Set by the module's entry point before InitInstance.
  HINSTANCE m_hInstance = nullptr;

 protected:
  constexpr CWinApp() = default;
  ~CWinApp() = default;
};
