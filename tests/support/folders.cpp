#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "vxbasekit/ops.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"

namespace Support {
namespace {

std::string scratch;

}  // namespace

std::string ScratchPath(std::string_view name) { return std::string(scratch).append(name); }

std::string FixturePath(std::string_view name) { return std::string(VX_TESTS_FOLDER "/").append(name); }

// What is on the disk, whatever the share modes of those who have the file open.
std::string ReadFile(std::string_view path) {
  std::ifstream file(Platform::NativePath(path), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + std::string(path));
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(std::string_view path, std::string_view contents) {
  Platform::CreateFolders(Platform::FolderOf(path));
  std::ofstream file(Platform::NativePath(path), std::ios::binary);
  if (!(file << contents).flush()) throw std::runtime_error("cannot write " + std::string(path));
}

std::string EventLog() {
  const Util::TString path = Util::Ops::EventLogPath();
  return std::filesystem::exists(std::string_view(path)) ? ReadFile(path) : "";
}

ScratchFolder::ScratchFolder() {
  scratch = std::filesystem::temp_directory_path() / "vxtest-XXXXXX";
  if (!mkdtemp(scratch.data())) throw std::runtime_error("cannot make " + scratch);
  scratch += '/';
  std::filesystem::current_path(scratch);
  Platform::SetDataRoot(ScratchPath("data"));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  // Whatever is logged while the process unloads must not bring the folder back.
  Platform::SetDataRoot("/dev/null");
}

}  // namespace Support
