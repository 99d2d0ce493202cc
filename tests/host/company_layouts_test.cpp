// The layouts of a company file as its header and docs/applications.md write them, built as by a program that
// asks for every warning: the project's own build lets a designated initialiser leave members out, and this
// file does not.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/folders.h"
#include "vxhost/company_file.h"

namespace {

constexpr int16_t kNotesFile = 900;  // One of the application's own record files.

TEST(CompanyLayouts, AsDocumentedAreMadeAndOpened) {
  const struct {
    const char* name;
    Host::CompanyFileLayout layout;
  } cases[] = {
      {"Sql.vxw", {.kind = DBMgr::kSqlFile}},
      {"Notes.vxw", {.keyKinds = {{kNotesFile, kTextKey}}}},
  };
  for (const auto& [name, layout] : cases) {
    const std::string path = Support::ScratchPath(name);
    EXPECT_EQ(Host::CreateCompanyFile(path.c_str(), layout), kDBOk) << name;
    EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenExclusive), kDBOk) << name;
    Host::CloseCompanyFile();
  }
}

}  // namespace
