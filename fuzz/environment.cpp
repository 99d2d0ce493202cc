#include <unistd.h>

#include <filesystem>

#include "fuzzer.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/files/data_folders.h"
#include "vxtools/core/module_state.h"

namespace {

// A folder in memory where the system has one: a fuzzer's files live for one input, and a disk's syncs would
// cost more than all the rest of it.
std::filesystem::path ScratchParent() {
  std::error_code error;
  const std::filesystem::path inMemory = "/dev/shm";
  return std::filesystem::is_directory(inMemory, error) && access(inMemory.c_str(), W_OK) == 0
             ? inMemory
             : std::filesystem::temp_directory_path();
}

class Environment : Util::EventSink {
 public:
  Environment() {
    Check(mkdtemp(m_scratch.data()) != nullptr, "a scratch folder can be made");
    std::filesystem::current_path(m_scratch);
    Platform::SetDataRoot("data");
    Platform::SetMessageBoxHandler([](const auto& box) { return Platform::SafeAnswer(box.style); });
    Util::GetOps().SetSink(this);
    SetInAppCode(true);
  }

  ~Environment() override {
    Util::GetOps().SetSink(nullptr);
    Platform::SetDataRoot("/dev/null");
    std::filesystem::remove_all(m_scratch);
  }

 private:
  bool OnEvent(const Util::Event&) override { return true; }

  std::string m_scratch = ScratchParent() / "vxfuzz-XXXXXX";
};

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Environment environment;
  FuzzOne({reinterpret_cast<const char*>(data), size});
  return 0;
}
