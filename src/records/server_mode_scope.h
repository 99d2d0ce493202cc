#pragma once

#include "vxtools/core/imports/runframe.h"

// Keeps the application from showing boxes for a while, and leaves it in the mode that it was in.
class ServerModeScope {
 public:
  ServerModeScope() {
    if (!m_wasOn) SetServerMode(true);
  }
  ~ServerModeScope() {
    if (!m_wasOn) SetServerMode(false);
  }
  ServerModeScope(const ServerModeScope&) = delete;
  ServerModeScope& operator=(const ServerModeScope&) = delete;

 private:
  const bool m_wasOn = IsServerMode();
};
