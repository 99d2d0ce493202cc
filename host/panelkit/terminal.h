// The terminal as a display for the working message.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "vxhost/progress.h"

namespace Host {

// One line of the standard error stream that is redrawn in place, and wiped at the end. Silent when that
// stream is no terminal.
class TerminalBar {
 public:
  TerminalBar();
  TerminalBar(const TerminalBar&) = delete;
  TerminalBar& operator=(const TerminalBar&) = delete;
  ~TerminalBar();

  void Draw(const WorkingMessage& message);

 private:
  void ReplaceLine(const std::string& line);

  const bool m_isTerminal;
  std::string m_line;
};

// Takes the keys typed on the terminal, without echo and without waiting for Enter. Takes nothing when the
// standard input is no terminal, or when the process runs in the background.
class TerminalKeys {
 public:
  TerminalKeys();
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;
  ~TerminalKeys();

  // Drops what has been typed, and tells whether Esc was the last of it. Never waits.
  bool TakeEsc() const;

 private:
  std::optional<termios> m_original;
};

}  // namespace Host
