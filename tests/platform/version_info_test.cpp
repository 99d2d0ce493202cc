#include "vxplatform/files/version_info.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/executables.h"
#include "support/folders.h"

VX_PRODUCT_VERSION("29.0 R3");

namespace {

std::optional<std::string> ProductVersionOf(const std::string& path) {
  std::string block(GetFileVersionInfoSizeA(path.c_str()), '?');
  const char* text = nullptr;
  if (!GetFileVersionInfoA(path.c_str(), block.size(), block.data()) ||
      !VerQueryValueA(block.data(), "\\stringfileinfo\\040904e4\\productversion", &text)) {
    return std::nullopt;
  }
  return text;
}

TEST(VersionInfo, ARealExecutableTellsItsVersion) {
  EXPECT_EQ(ProductVersionOf(Platform::ExecutablePath()), "29.0 R3");
  EXPECT_EQ(GetFileVersionInfoSizeA("/bin/sh"), 0u);
  EXPECT_EQ(GetFileVersionInfoSizeA("missing"), 0u);

  char small[8];
  EXPECT_FALSE(GetFileVersionInfoA(Platform::ExecutablePath().c_str(), sizeof small, small));
}

TEST(VersionInfo, ADamagedFileIsNeverReadBeyondItsEnd) {
  Support::WriteExecutable("whole", "27.0");
  ASSERT_EQ(ProductVersionOf("whole"), "27.0");
  const std::string whole = Support::ReadFile("whole");
  for (size_t at = 0; at < whole.size(); ++at) {
    Support::WriteFile("cut", whole.substr(0, at));
    EXPECT_EQ(ProductVersionOf("cut"), std::nullopt) << at;

    Support::WriteFile("spoilt", std::string(whole).replace(at, 1, "\xFF"));
    EXPECT_LE(ProductVersionOf("spoilt").value_or("").size(), sizeof "27.0") << at;
  }
}

}  // namespace
