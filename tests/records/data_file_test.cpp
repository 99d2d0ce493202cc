/*
 * Checks the functions that create, open, copy and name company data files. The first test uses
 * two database managers, so that one can create the file while the other shows what a second user
 * finds. The copies work on scratch files, and the mirror names on text alone.
 */
#include "vxtools/records/data_file.h"

#include <gtest/gtest.h>

#include "support/company_file.h"
#include "support/folders.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/process.h"
#include "vxtools/core/net_errors.h"

namespace {

GlueFSSpecTag Spec(const std::string& path) {
  GlueFSSpecTag spec;
  Util::CopyText(spec.name, path);
  return spec;
}

TEST(DataFile, CreatesAndOpensThroughTheManager) {
  const GlueFSSpecTag file = Spec(Support::CompanyFilePath());
  const auto creator = Host::NewDatabaseManager(), visitor = Host::NewDatabaseManager();
  EXPECT_EQ(CI_bopen(visitor.get(), &file, kOpenShared, 4), kDBNoSuchFile);
  ASSERT_EQ(CIdbcreate(creator.get(), &file, nullptr, 0, kOpenShared, 0, 512, DBMgr::kSqlFile, 3, 8192),
            kDBOk);
  EXPECT_EQ(creator->GetSource()->GetKind(), DBMgr::kSqlFile);
  EXPECT_EQ(CI_bopen(visitor.get(), &file, kOpenShared, 4), kDBOk);

  Support::OpenCompany company(kOpenShared, 1);
  EXPECT_TRUE(IsDataFileNative());
  // User 3 comes from the create call. The visitor's CI_bopen succeeded with 4, yet 4 does not
  // count as attached until CIdbopen has run.
  EXPECT_TRUE(CIUserStillAttached(3, nullptr));
  EXPECT_FALSE(CIUserStillAttached(4, nullptr));
  visitor->Finish(false, false);
  EXPECT_EQ(CIdbopen(visitor.get(), &file, nullptr, 0, kOpenShared, 4, 512), kDBOk);
  EXPECT_TRUE(CIUserStillAttached(4, nullptr));
  EXPECT_FALSE(CIUserStillAttached(4, "elsewhere"));
  // An attachment is known by the name that the platform gives the computer, domain and all left off.
  EXPECT_TRUE(CIUserStillAttached(4, Platform::ComputerName().c_str()));
}

TEST(DataFile, CopiesOverAnExistingFile) {
  const GlueFSSpecTag from = Spec(Support::ScratchPath("a")), to = Spec(Support::ScratchPath("b")), empty;
  Support::WriteFile(to.name, "old contents");
  EXPECT_FALSE(DoCopyFile(&from, &to));
  Support::WriteFile(from.name, "new");
  EXPECT_TRUE(DoCopyFile(&from, &to));
  EXPECT_EQ(Support::ReadFile(to.name), "new");
  // The 5 makes sure that the 0 read below was set by the refused calls and not simply left over.
  VXSetLastIOError(5);
  EXPECT_FALSE(DoCopyFile(nullptr, &to) || DoCopyFile(&from, &empty));
  EXPECT_EQ(VXGetLastIOError(), 0U);
}

// For a company file the last two letters become AM, or AI for an index; for other files only the
// last letter changes. By extension, VXW in either case means a company file, so Company.vxw gives
// Company.vAI but Company.ABC gives Company.ABM. The one-letter name stays as it is.
TEST(DataFile, NamesMirrors) {
  const struct {
    const char* path;
    bool isIndex;
    DataFileType type;
    const char* mirror;
  } cases[] = {{"Company.VXW", false, kDataFileByExtension, "Company.VAM"},
               {"Company.vxw", true, kDataFileByExtension, "Company.vAI"},
               {"Company.ABC", false, kDataFileByExtension, "Company.ABM"},
               {"Company.ABC", true, kCompanyDataFile, "Company.AAI"},
               {"Company.VXW", false, kOtherDataFile, "Company.VXM"},
               {"C", false, kCompanyDataFile, "C"}};
  for (const auto& c : cases) {
    const GlueFSSpecTag from = Spec(c.path);
    GlueFSSpecTag to;
    FileNameToMirrorName(&from, &to, c.isIndex, c.type);
    EXPECT_STREQ(to.name, c.mirror);
  }
}

}  // namespace
