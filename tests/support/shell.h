// The machine's own tools, as independent makers and judges of test data.
#pragma once

#include <string>
#include <string_view>

namespace Support {

// Runs a shell command with `input` as its standard input, and answers its standard output. Throws, with what
// the command said, when it fails.
std::string RunShell(const std::string& command, std::string_view input = "");

}  // namespace Support
