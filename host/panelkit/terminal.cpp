#include "panelkit/terminal.h"

#include <fmt/core.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "vxplatform/text/code_page.h"

namespace Host {
namespace {

constexpr uint32_t kBarCells = 25;
constexpr size_t kUsualColumns = 80;
constexpr char kEsc = '\x1B';
constexpr char kWipeRestOfLine[] = "\x1B[K";

size_t TerminalColumns() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : kUsualColumns;
}

// Touching the terminal from the background would stop the process.
bool RunsInBackground() {
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground > 0 && foreground != getpgrp();
}

}  // namespace

TerminalBar::TerminalBar() : m_isTerminal(isatty(STDERR_FILENO)) {}

TerminalBar::~TerminalBar() { ReplaceLine(""); }

void TerminalBar::Draw(const WorkingMessage& message) {
  if (!m_isTerminal) return;

  const uint32_t percent = std::min(message.percent, 100u);
  std::string line = fmt::format("[{:.<{}}] {:3}% {} {}", std::string(percent * kBarCells / 100, '#'),
                                 kBarCells, percent, message.text, message.barText);

  // A line that wraps, or holds control characters, could not be redrawn in place.
  line.resize(std::min(line.size(), TerminalColumns() - 1));
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' '; }, ' ');
  ReplaceLine(Platform::ToUtf8(line));
}

void TerminalBar::ReplaceLine(const std::string& line) {
  if (line == m_line) return;
  m_line = line;
  std::fprintf(stderr, "\r%s%s", line.c_str(), kWipeRestOfLine);
}

TerminalKeys::TerminalKeys() {
  termios mode;
  if (RunsInBackground() || tcgetattr(STDIN_FILENO, &mode) != 0) return;

  termios immediate = mode;
  immediate.c_lflag &= ~(ICANON | ECHO);
  immediate.c_cc[VMIN] = immediate.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &immediate) == 0) m_original = mode;
}

TerminalKeys::~TerminalKeys() {
  if (m_original && !RunsInBackground()) tcsetattr(STDIN_FILENO, TCSANOW, &*m_original);
}

bool TerminalKeys::TakeEsc() const {
  if (!m_original || RunsInBackground()) return false;

  // An Esc with more behind it only opens the sequence of an arrow or function key.
  char typed[256];
  const ssize_t count = read(STDIN_FILENO, typed, sizeof typed);
  return count > 0 && typed[count - 1] == kEsc;
}

}  // namespace Host
