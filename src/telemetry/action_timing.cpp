/*
 * Turns a reported user action into the one-line JSON key under which its duration is recorded.
 * StartActionTiming checks that measurement is on, KeyOf picks the fields that suit the action,
 * FormKey does so for forms, and KeyBuilder quotes and joins them. An empty string means that the
 * action is not timed: the event then gets no key from here, and an ActiveEvent without a key
 * records nothing when it ends.
 */
#include "telemetry/action_timing.h"

#include <fmt/core.h>

#include <string>

#include "telemetry/watch_events.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/telemetry/user_action.h"

namespace PerformanceMeasure {
namespace {

// One JSON object on one line.
class KeyBuilder {
 public:
  // An empty value is left out.
  KeyBuilder& Add(std::string_view name, std::string_view value) {
    if (value.empty()) return *this;
    if (!m_pairs.empty()) m_pairs += ',';
    AppendQuoted(name);
    m_pairs += ':';
    AppendQuoted(value);
    return *this;
  }

  // A title loses the part that names a customer or a company, so that one window always gives one key.
  KeyBuilder& AddWindow(HWND window) {
    constexpr size_t kShortestTitle = 5;
    char buffer[512];
    GetWindowTextA(window ? window : WMFrontWindow(), buffer, sizeof buffer);

    std::string_view title = buffer;
    // Without a colon, substr gets npos and keeps the whole title. "Report: North" has its colon
    // at 6 and becomes "Report"; "Tax: North" has it at 3, below the minimum, and stays whole.
    if (const size_t colon = title.find(':'); colon >= kShortestTitle) title = title.substr(0, colon);
    // Looks only at what the colon cut has left. "Ledger - North" has the dash at 6 and becomes
    // "Ledger -".
    if (const size_t dash = title.find(" - "); dash != title.npos && dash >= kShortestTitle) {
      title = title.substr(0, dash + 2);
    }
    return Add("Window", title);
  }

  std::string Key() const { return '{' + m_pairs + '}'; }

 private:
  void AppendQuoted(std::string_view text) {
    // The two strings run in parallel: the place of a character in the first gives its letter in
    // the second, so they must be changed together.
    constexpr std::string_view kEscaped = "\"\\/\r\n\t";
    constexpr std::string_view kEscapeLetters = "\"\\/rnt";

    m_pairs += '"';
    for (const char c : text) {
      if (const size_t escape = kEscaped.find(c); escape != kEscaped.npos) {
        m_pairs += {'\\', kEscapeLetters[escape]};
      } else if (c >= ' ' && c <= '~') {
        m_pairs += c;
      } else {
        m_pairs += fmt::format("\\u{:04X}", static_cast<unsigned char>(c));
      }
    }
    m_pairs += '"';
  }

  std::string m_pairs;
};

std::string FormKey(const ActionDetails& form) {
  using enum LogUserAction::FormKind;
  if (form.number == kUntimedVerify || form.number == kBrowser) return {};

  const bool namedByWindow =
      form.number == kForm || form.number == kWindowMessage || form.number == kOneTimeMessage;
  KeyBuilder key;
  if (!namedByWindow || form.text != "Form") key.Add("Form", form.text);
  key.Add("Extra", form.extra);
  if (namedByWindow || form.number == kReport) key.AddWindow(form.window);
  return key.Key();
}

// Empty for an action that is not timed.
std::string KeyOf(Action action, const ActionDetails& details) {
  KeyBuilder key;
  switch (action) {
    case Action::kForm: return FormKey(details);
    case Action::kPushButton:
    case Action::kMenuButton:
      key.Add("ButtonText", details.text).Add("ButtonID", std::to_string(details.number));
      return key.AddWindow(details.window).Key();
    case Action::kMenuItem:
      return details.text.empty() ? "" : key.Add("MenuText", details.text).AddWindow(details.window).Key();
    case Action::kTask:
      key.Add("Task", details.text);
      // AddWindow would put the front window in place of a null one, so a task without a window
      // has to skip it.
      if (details.window) key.AddWindow(details.window);
      return key.Key();
    default: return {};
  }
}

// An alert about the key may show a box, and the host reports that as an action too.
class StartingScope {
 public:
  StartingScope() { s_isActive = true; }
  ~StartingScope() { s_isActive = false; }
  static bool IsActive() { return s_isActive; }

 private:
  static inline bool s_isActive = false;
};

}  // namespace

void StartActionTiming(Action action, const ActionDetails& details, ActiveEvent& event) {
  WatchEvents& watch = WatchEvents::Instance();
  // StartingScope does not nest, since its destructor clears the flag outright; the check must
  // therefore come before the scope is made.
  if (!watch.IsMeasuring() || StartingScope::IsActive()) return;

  const StartingScope scope;
  watch.EndIdleSpan();
  if (std::string key = KeyOf(action, details); !key.empty()) event.SetKey(std::move(key));
}

}  // namespace PerformanceMeasure
