// Runs a fuzzer once on each file of a folder.
#include <filesystem>
#include <vector>

#include "fuzzer.h"
#include "vxplatform/files/file_system.h"

int main(int argc, char** argv) {
  Check(argc == 2, "one folder is named");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::absolute(argv[1]))) {
    std::fprintf(stderr, "%s\n", entry.path().filename().c_str());
    const std::string contents = Platform::ReadWholeFile(entry.path().string()).value();
    // The vector is exactly as long as the file, so a read past the input leaves its block instead
    // of landing on a string's terminator.
    const std::vector<uint8_t> exact(contents.begin(), contents.end());
    LLVMFuzzerTestOneInput(exact.data(), exact.size());
    ++count;
  }
  // An empty folder fails, since it would prove nothing.
  Check(count > 0, "the folder holds inputs");
}
