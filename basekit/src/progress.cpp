/*
 * Passes the progress of a task to the installed callback, with Begin and End tied to the object's
 * lifetime. Each object keeps the callback it found when made, so installing another affects later
 * objects only.
 */
#include "vxbasekit/progress.h"

#include <utility>

namespace Util {
namespace {

ProgressCallback* installedCallback = nullptr;

}  // namespace

ProgressCallback* UnknownStepsProgress::SetProgressCallback(ProgressCallback* callback) {
  return std::exchange(installedCallback, callback);
}

UnknownStepsProgress::UnknownStepsProgress(HINSTANCE module, uint32_t expectedSteps, int16_t messageId,
                                           intptr_t text)
    : m_callback(installedCallback), m_stepsLeft(expectedSteps) {
  if (m_callback) m_callback->Begin(module, expectedSteps, messageId, text);
}

UnknownStepsProgress::~UnknownStepsProgress() {
  if (m_callback) m_callback->End();
}

void UnknownStepsProgress::Step() {
  // A step of nothing still keeps the display alive.
  const uint32_t steps = m_stepsLeft > 1 ? 1 : 0;
  // The last expected step is held back: with 3 expected, the calls report 1, 1, 0, 0.
  m_stepsLeft -= steps;
  if (m_callback) m_callback->Step(steps);
}

}  // namespace Util
