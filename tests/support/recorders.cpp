#include "support/recorders.h"

#include <algorithm>

namespace Support {

bool EventRecorder::OnEvent(const Util::Event& event) {
  events.push_back(event);
  return takesReports;
}

std::vector<std::string> EventRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const Util::Event& event : events) texts.emplace_back(event.text.View());
  return texts;
}

int EventRecorder::Count(std::string_view part) const {
  return static_cast<int>(std::ranges::count_if(events, [&](const Util::Event& event) {
    return Util::FindString(event.text, part) != Util::kNotFound;
  }));
}

bool EventRecorder::HasFailedCheck(std::string_view expression) const {
  return Has("Cannot Continue--check for " + std::string(expression) + " failed.");
}

MessageBoxRecorder::MessageBoxRecorder() {
  m_previousBeeps = Platform::SetBeepHandler([this](UINT icon) {
    beeps.push_back(icon);
    return true;
  });
  m_previousBoxes = Platform::SetMessageBoxHandler([this](const Platform::MessageBoxRequest& box) {
    boxes.push_back(box);
    if (whileShown) whileShown();
    if (answers.empty()) return Platform::SafeAnswer(box.style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  Platform::SetMessageBoxHandler(m_previousBoxes);
  Platform::SetBeepHandler(m_previousBeeps);
}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.text);
  return texts;
}

void FakeClock::Advance(int64_t milliseconds) {
  m_utc += milliseconds * 1000;
  m_steady += milliseconds * 1000;
}

void FakeClock::Sleep(DWORD milliseconds) {
  Advance(milliseconds);
  sleptMilliseconds += milliseconds;
  if (afterSleep) afterSleep();
}

int ExitCodeOf(const std::function<void()>& action) {
  struct Exit {
    UINT code;
  };
  const auto previous = Platform::SetExitHandler([](UINT code) { throw Exit{code}; });
  int result = kDidNotExit;
  try {
    action();
  } catch (const Exit& exit) {
    result = static_cast<int>(exit.code);
  }
  Platform::SetExitHandler(previous);
  return result;
}

}  // namespace Support
