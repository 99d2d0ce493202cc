// The folders of a test process. Its scratch folder is also its working folder and holds the data root, so
// nothing that a test writes is seen by another or outlives the run.
#pragma once

#include <string>
#include <string_view>

namespace Support {

// Made by main(). `name` is appended to the folder's final '/'.
std::string ScratchPath(std::string_view name = "");

// A file of the source tree, named from tests/.
std::string FixturePath(std::string_view name);

// Each throws when it fails. Writing makes the folders above the file.
std::string ReadFile(std::string_view path);
void WriteFile(std::string_view path, std::string_view contents);

// What this test's processes have written to the event log; empty while there is none.
std::string EventLog();

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
};

}  // namespace Support
