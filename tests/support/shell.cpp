#include "support/shell.h"

#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>

#include "support/folders.h"

std::string Support::RunShell(const std::string& command, std::string_view input) {
  const std::string stem = ScratchPath("shell");
  WriteFile(stem + ".in", input);
  if (std::system(fmt::format("({1}) <'{0}.in' >'{0}.out' 2>'{0}.err'", stem, command).c_str()) != 0) {
    throw std::runtime_error(command + " failed: " + ReadFile(stem + ".out") + ReadFile(stem + ".err"));
  }
  return ReadFile(stem + ".out");
}
