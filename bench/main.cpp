// Runs the benchmarks in a scratch folder, which is their working folder and holds the data root.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "vxplatform/files/data_folders.h"
#include "vxtools/core/module_state.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  std::string scratch = std::filesystem::temp_directory_path() / "vxbench-XXXXXX";
  if (!mkdtemp(scratch.data())) return EXIT_FAILURE;
  std::filesystem::current_path(scratch);
  Platform::SetDataRoot("data");
  SetInAppCode(true);

  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(scratch);
}
