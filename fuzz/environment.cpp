#include <filesystem>

#include "fuzzer.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/files/data_folders.h"
#include "vxtools/core/module_state.h"

namespace {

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

  std::string m_scratch = std::filesystem::temp_directory_path() / "vxfuzz-XXXXXX";
};

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Environment environment;
  FuzzOne({reinterpret_cast<const char*>(data), size});
  return 0;
}
