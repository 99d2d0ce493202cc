#include "vxtools/records/imports/auto_drawing.h"

#include <utility>

namespace {

int disablersInForce = 0;

}  // namespace

WindowAutoDrawingDisabler::WindowAutoDrawingDisabler() { ++disablersInForce; }

WindowAutoDrawingDisabler::~WindowAutoDrawingDisabler() { WindowAutoDrawingDisabler::ProcessMsg(); }

void WindowAutoDrawingDisabler::ProcessMsg() {
  if (std::exchange(m_inForce, false)) --disablersInForce;
}

bool WindowAutoDrawingDisabler::IsDrawingDisabled() { return disablersInForce > 0; }
