// Viewkit's switch for the painting that windows do of their own accord.
#pragma once

#include "vxtools/core/imports/runframe.h"
#include "vxtools/export.h"

// Stops it from now until the application is next idle. Like every AppMsg, it is posted by being made.
class VXTOOLS_IMPORT WindowAutoDrawingDisabler : public AppMsg {
 public:
  WindowAutoDrawingDisabler();
  ~WindowAutoDrawingDisabler() override;
  WindowAutoDrawingDisabler(const WindowAutoDrawingDisabler&) = delete;
  WindowAutoDrawingDisabler& operator=(const WindowAutoDrawingDisabler&) = delete;

  void ProcessMsg() override;

  // Whether any is in force. A window asks before it paints.
  static bool IsDrawingDisabled();

 private:
  bool m_inForce = true;
};
