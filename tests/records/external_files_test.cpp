/*
 * Checks CExternalFiles, which keeps copies of image files in the company file and writes them
 * back to a folder beside it. In the images file, the records with key 0 hold the names, and those
 * with key n the contents of the name numbered n, in pieces of at most 30000 bytes. The tests put
 * files into the folder, back them up, change or remove them and restore them, then compare folder
 * and records. Some replace files by links or pipes, or let triggers refuse a change, to check
 * what a failure leaves.
 */
#include "vxtools/records/external_files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "records/buffers/stored_bytes.h"
#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/buffers/serialized_buffer.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/custom_styles.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class ExternalFiles : public testing::Test {
 protected:
  static void SetStyles(const std::vector<FormLayout>& layouts, int32_t view = kInvoiceStyle) {
    // Old styles go first, so a BackupAll after this sees the given layouts alone.
    for (const int32_t recNum : Support::RecNums(GetCustomStyleListPtr()))
      ASSERT_TRUE(CCustomStyle(recNum).DeleteFromDisk());
    for (const FormLayout& layout : layouts) {
      Host::AddElement<CCustomStyle>("Style", [&](CustomStyleType& style) {
        style.styleView = view;
        style.layout = layout;
      });
    }
  }

  void Put(const std::string& name, const std::string& contents) {
    Support::WriteFile(folder + name, contents);
  }
  std::string Get(const std::string& name) { return Support::ReadFile(folder + name); }

  // Each record of the images file as key.number:size.
  static std::string Records() {
    std::string text;
    std::vector<char> bytes(MAX_CI_RECORD_SIZE);
    NoFlipRecordBuffer buffer(bytes.data(), MAX_CI_RECORD_SIZE);
    DBIndex cursor(kImagesFile);
    for (auto at = cursor.First(buffer); at == kIODone; at = cursor.Next(buffer)) {
      text += fmt::format("{}.{}:{} ", cursor.GetLongKey(), cursor.GetRecNum(), buffer.GetExtractedSize());
    }
    return text;
  }

  Support::OpenCompany company{kOpenShared, 1};
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  // Taken after the company file is open, since the folder is named after it. With true the full
  // path comes back, with false just the folder's own name.
  const std::string folder = Platform::NativePath(CExternalFiles::GetDirectory(true));
  CExternalFiles files;
};

TEST_F(ExternalFiles, LiveInAFolderNamedAfterTheCompanyFile) {
  const fs::path companyFile = Support::CompanyFilePath();
  EXPECT_EQ(CExternalFiles::GetDirectory(false), companyFile.stem().string() + " - Images\\");
  EXPECT_TRUE(fs::equivalent(fs::path(folder) / "..", companyFile.parent_path()));
}

TEST_F(ExternalFiles, AreStoredRestoredAndDeleted) {
  std::string photo(65000, 0);
  // A period of 251 does not fit evenly into pieces of 30000 bytes: the second starts with 131 and
  // the third with 11, so swapped pieces would not pass.
  for (size_t at = 0; at < photo.size(); ++at) photo[at] = static_cast<char>(at % 251);
  Put("a.bmp", photo);
  Put("sub/b", "");
  EXPECT_TRUE(files.Backup("a.bmp") && files.Backup("sub\\b"));
  Put("A.BMP", "other");
  // The folder holds a.bmp and A.BMP as two files, but stored names ignore case, so the second is
  // refused like the first. A missing file and a folder are refused too.
  EXPECT_FALSE(files.Backup("a.bmp") || files.Backup("A.BMP") || files.Backup("missing") ||
               files.Backup("sub"));
  // A name record is 5 bytes longer than the name. The 65000 bytes make pieces of 30000, 30000 and
  // 5000; the empty file has a name but no pieces.
  EXPECT_EQ(Records(), "0.1:10 0.2:10 1.1:30000 1.2:30000 1.3:5000 ");

  Put("a.bmp", "changed");
  fs::remove(folder + "sub/b");
  EXPECT_TRUE(files.RestoreAll());
  EXPECT_TRUE(Get("a.bmp") == photo);
  EXPECT_EQ(Get("sub/b"), "");

  EXPECT_TRUE(files.Delete("A.bmp"));
  EXPECT_FALSE(files.Delete("a.bmp") || files.Restore("a.bmp", nullptr));
  EXPECT_TRUE(files.Backup("A.BMP"));
  // The new entry gets number 3, one above the highest, and the freed 1 stays unused.
  EXPECT_EQ(Records(), "0.2:10 0.3:10 3.1:5 ");
  EXPECT_TRUE(files.DeleteAll());
  EXPECT_EQ(Records(), "");
  EXPECT_FALSE(TransactionManager::IsTransactionOpen());
}

TEST_F(ExternalFiles, ARestoreCanKeepTheExistingFile) {
  // Given a place for the new name, Restore leaves the existing file and picks a free name. A
  // number at the end counts up and loses its leading zeros, as in scan007 to scan8; without one,
  // or with nine digits, a space and 1 are added. Dots and digits in a folder's name do not count,
  // so v1.0/x becomes v1.0/x 1.
  const std::vector<const char*> cases[] = {{"logo.bmp", "logo 1.bmp", "logo 2.bmp"},
                                            {"scan007.bmp", "scan8.bmp"},
                                            {"2021.jpg", "2022.jpg"},
                                            {"v1.0/x", "v1.0/x 1"},
                                            {"99999999.a", "100000000.a", "100000000 1.a"}};
  for (const auto& names : cases) {
    Put(names[0], "stored");
    ASSERT_TRUE(files.Backup(names[0]));
    Put(names[0], "kept");
    for (size_t copy = 1; copy < names.size(); ++copy) {
      Util::TString restored;
      EXPECT_TRUE(files.Restore(names[0], &restored));
      EXPECT_EQ(restored, names[copy]);
      EXPECT_EQ(Get(names[copy]), "stored");
    }
    EXPECT_EQ(Get(names[0]), "kept");
  }

  // With the folder this makes LN_FILENAME - 1 characters, the most that the length check lets
  // pass. The name can be stored, but a copy beside it would need a longer one, so that restore
  // fails.
  const std::string longest(LN_FILENAME - 1 - folder.size(), 'n');
  Put(longest, "stored");
  Util::TString restored;
  EXPECT_TRUE(files.Backup(longest));
  EXPECT_FALSE(files.Restore(longest, &restored) || files.Backup(longest + 'n') || files.Backup(""));
  for (const char* check :
       {"!GlueExists(&fsSpec)", "fullFileName.GetLength() < LN_FILENAME", "!fileName.IsEmpty()"}) {
    EXPECT_TRUE(log.HasFailedCheck(check)) << check;
  }
}

TEST_F(ExternalFiles, ARestoreMakesTheFoldersOfItsName) {
  Put("deep/er/c", "inner");
  Put("z", "after");
  ASSERT_TRUE(files.Backup("deep\\er/c") && files.Backup("z"));
  fs::remove_all(folder);
  EXPECT_TRUE(files.RestoreAll());
  EXPECT_EQ(Get("deep/er/c") + Get("z"), "innerafter");

  fs::remove_all(folder + "deep");
  // A file stands where a folder is needed. The restore fails, shows one box and leaves that file
  // alone.
  Put("deep", "a file in the way");
  EXPECT_FALSE(files.Restore("deep\\er/c", nullptr));
  EXPECT_EQ(Get("deep"), "a file in the way");
  EXPECT_EQ(boxes.boxes.size(), 1U);
}

TEST_F(ExternalFiles, NoNameLeadsOutOfTheFolder) {
  Put("../secret", "safe");
  Put("sub/..two dots..", "fine");
  int32_t key = 0;
  // The first three lead to a file that exists, so a refusal does not just mean a missing file.
  for (const char* name : {"../secret", "sub\\..\\..\\secret", "sub/..\\../secret", ".."}) {
    EXPECT_FALSE(files.Backup(name));
    SetStyles({{.logo = FormLogoField{true, name}}});
    EXPECT_FALSE(files.BackupAll());

    // A name may stand in the company file without having come through Backup, so Restore and
    // RestoreAll have to check it again.
    SerializedRecordBuffer planted;
    planted << Util::TString(name);
    ASSERT_TRUE(DBRecord(kImagesFile, 0, ++key).Write(planted));
    EXPECT_FALSE(files.Restore(name, nullptr) || files.RestoreAll());
  }
  EXPECT_EQ(Get("../secret"), "safe");
  // Dots within a longer name are allowed; it is a part of two dots alone that leads upwards.
  EXPECT_TRUE(files.Backup("sub/..two dots.."));
}

// A link to plant, named from the images folder.
struct PlantedLink {
  const char* name;
  std::string target;
};

// Plants the links as another user of the company file would: in a second process, under another user id
// where the test may switch to one. The folders are open to all, as shared ones are, but not sticky, where
// the system would keep the test's user from following another's links.
void PlantLinks(const std::string& folder, const std::vector<PlantedLink>& links) {
  for (const auto& link : links) fs::permissions(folder + Platform::FolderOf(link.name), fs::perms::all);
  Support::ChildProcess planter([&](const Support::Channel&) {
    constexpr uid_t kNobody = 65534;
    // Root may switch users. The group has to change first, as the process loses the right to do
    // so along with its user id.
    if (geteuid() == 0) {
      ASSERT_TRUE(setgid(kNobody) == 0 && setuid(kNobody) == 0);
    }
    for (const auto& link : links) {
      ASSERT_EQ(symlink(link.target.c_str(), (folder + link.name).c_str()), 0) << link.name;
    }
  });
  ASSERT_EQ(planter.Wait(), 0);
}

// The images folder lies beside a shared company file, so any of its users can plant a link in it. No
// backup reads and no restore writes anything outside the folder, however the link is written; a link from
// one image to another stays, and its target is what is stored and restored.
TEST_F(ExternalFiles, NothingIsReadOrWrittenThroughALinkOutOfTheFolder) {
  const std::string home = Support::ScratchPath("home/");
  Support::WriteFile(home + "outside.txt", "mine");
  Support::WriteFile(home + "id_rsa", "private key");
  // The way from the images folder to home, as ../home/. Because home ends in a slash, parent_path
  // strips just that slash and filename gives "home".
  const std::string up = "../" + fs::path(home).parent_path().filename().string() + '/';
  ASSERT_TRUE(fs::equivalent(folder + up, home));
  const std::vector<const char*> stored = {"logo.bmp",    "relative.bmp", "deep/logo.bmp",
                                           "sub/pic.bmp", "up/pic.bmp",   "alias.bmp"};
  for (const char* name : stored) {
    Put(name, "stored");
    ASSERT_TRUE(files.Backup(name)) << name;
  }
  // The names stay stored while their files go, so that links can take their places.
  for (const char* name : {"logo.bmp", "relative.bmp", "deep/logo.bmp", "sub", "up", "alias.bmp"})
    fs::remove_all(folder + name);
  Put("real.bmp", "the real one");
  // A relative target counts from the folder of the link, so the one in deep needs one more ../
  // than the others. The link ../old logo lies beside the company file, where BackupAll also looks
  // for logos.
  PlantLinks(folder, {{"logo.bmp", home + "outside.txt"},
                      {"relative.bmp", up + "outside.txt"},
                      {"deep/logo.bmp", "../" + up + "outside.txt"},
                      {"sub", home},
                      {"up", up},
                      {"leak.bmp", home + "id_rsa"},
                      {"relative leak.bmp", up + "id_rsa"},
                      {"../old logo", home + "id_rsa"},
                      {"alias.bmp", "inner.bmp"},
                      {"inner.bmp", "./real.bmp"}});
  const std::string before = Records();

  for (const char* name : {"leak.bmp", "relative leak.bmp", "sub/id_rsa", "up/id_rsa"})
    EXPECT_FALSE(files.Backup(name)) << name;
  // A logo beside the company file that is a link out is passed over, and BackupAll still
  // succeeds; an image in the folder that is such a link makes it fail. Neither adds a record.
  SetStyles({{FormLogoField{true, "old logo"}, FormImageField{true, {}}}});
  EXPECT_TRUE(files.BackupAll());
  EXPECT_FALSE(fs::exists(folder + "old logo"));
  SetStyles({{FormLogoField{false, ""}, FormImageField{true, {"leak.bmp"}}}});
  EXPECT_FALSE(files.BackupAll());
  EXPECT_EQ(Records(), before);

  // Beside a link there is room for a copy of its own, but not in a folder that lies outside.
  const struct {
    const char* name;
    bool copied;
  } restores[] = {{"logo.bmp", true},
                  {"relative.bmp", true},
                  {"deep/logo.bmp", true},
                  {"sub/pic.bmp", false},
                  {"up/pic.bmp", false}};
  for (const auto& [name, copied] : restores) {
    EXPECT_FALSE(files.Restore(name, nullptr)) << name;
    Util::TString restored;
    EXPECT_EQ(files.Restore(name, &restored), copied) << name;
    if (copied) {
      EXPECT_EQ(Get(std::string(restored)), "stored") << restored;
    }
  }
  EXPECT_FALSE(files.RestoreAll());
  std::vector<std::string> inHome;
  for (const auto& entry : fs::directory_iterator(home)) inHome.push_back(entry.path().filename());
  std::ranges::sort(inHome);
  EXPECT_THAT(inHome, ElementsAre("id_rsa", "outside.txt"));
  EXPECT_EQ(Support::ReadFile(home + "outside.txt"), "mine");
  EXPECT_TRUE(fs::is_symlink(folder + "logo.bmp") && fs::is_symlink(folder + "sub"));

  // Between two images of the folder, the links stay.
  ASSERT_TRUE(files.Restore("alias.bmp", nullptr));
  EXPECT_TRUE(fs::is_symlink(folder + "alias.bmp") && fs::is_symlink(folder + "inner.bmp"));
  EXPECT_EQ(Get("real.bmp"), "stored");
  Put("real.bmp", "changed");
  EXPECT_TRUE(files.Backup("inner.bmp"));
  // Both names end at real.bmp, so the order counts: alias.bmp first writes "stored", then
  // inner.bmp writes the "changed" that was backed up under its name.
  EXPECT_TRUE(files.Restore("alias.bmp", nullptr) && files.Restore("inner.bmp", nullptr));
  EXPECT_EQ(Get("real.bmp"), "changed");
}

// Looks at the path itself and, for a link, not at its target.
fs::perms PermissionsOf(const std::string& path) { return fs::symlink_status(path).permissions(); }

// One user of the shared company file stores its images, and another restores them once they are changed or
// gone. In a folder that tells case apart, two names that differ only in case are two files but one stored
// name; each copy goes back to the file it was stored from, with that file's bytes and permissions.
TEST(ExternalFilesOfAnotherUser, GoBackWithTheirOwnBytesAndPermissions) {
  using enum fs::perms;
  const struct {
    const char* name;
    const char* bytes;
    fs::perms permissions;
    bool stored;
  } images[] = {{"LOGO.bmp", "UPPER", owner_read | owner_write, true},
                {"logo.bmp", "lower", owner_read | owner_write | group_read | others_read, false},
                {"sub/scan.png", "scan", owner_read | owner_write | group_read, true},
                {"tool", "#!", owner_all | group_read | group_exec, true}};
  // A process of its own lets user 2 open the company file and leave again before user 1 opens it
  // here.
  Support::ChildProcess secondUser([&](const Support::Channel&) {
    const Support::OpenCompany company(kOpenShared, 2);
    const std::string folder = Platform::NativePath(CExternalFiles::GetDirectory(true));
    CExternalFiles files;
    for (const auto& image : images) {
      Support::WriteFile(folder + image.name, image.bytes);
      fs::permissions(folder + image.name, image.permissions);
      EXPECT_EQ(files.Backup(image.name), image.stored) << image.name;
    }
  });
  ASSERT_EQ(secondUser.Wait(), 0);

  const Support::OpenCompany company(kOpenShared, 1);
  const std::string folder = Platform::NativePath(CExternalFiles::GetDirectory(true));
  CExternalFiles files;
  // Bytes and permissions are both changed, so the restore has to bring back both.
  Support::WriteFile(folder + "LOGO.bmp", "changed");
  fs::permissions(folder + "LOGO.bmp", owner_all | group_all | others_all);
  fs::remove_all(folder + "sub");
  fs::remove(folder + "tool");

  // The name is found whatever its case, and the file written is LOGO.bmp, under which it was
  // stored; logo.bmp keeps its own "lower".
  EXPECT_TRUE(files.Restore("logo.bmp", nullptr));
  Util::TString restored;
  EXPECT_TRUE(files.Restore("logo.bmp", &restored));
  EXPECT_EQ(restored, "LOGO 1.bmp");
  EXPECT_TRUE(files.RestoreAll());
  for (const auto& image : images) {
    EXPECT_EQ(Support::ReadFile(folder + image.name), image.bytes) << image.name;
    EXPECT_EQ(PermissionsOf(folder + image.name), image.permissions) << image.name;
  }
  EXPECT_EQ(Support::ReadFile(folder + "LOGO 1.bmp"), "UPPER");
  EXPECT_EQ(PermissionsOf(folder + "LOGO 1.bmp"), owner_read | owner_write);

  // A name stored without permissions, as older versions store them, gives a file the usual ones.
  SerializedRecordBuffer name;
  name << Util::TString("older.bmp");
  ASSERT_TRUE(DBRecord(kImagesFile, 0, 9).Write(name));
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022, the expected permissions are 0644.
  const mode_t masked = umask(0);
  umask(masked);
  EXPECT_TRUE(files.Restore("older.bmp", nullptr));
  EXPECT_EQ(PermissionsOf(folder + "older.bmp"), static_cast<fs::perms>(0666 & ~masked));
}

TEST_F(ExternalFiles, AFailedBackupLeavesNothingBehind) {
  Put("a", std::string(65000, 'a'));
  // The 65000 bytes end with a piece of 5000, so the refusal comes after two pieces are in. These
  // and the name must go again.
  Support::TamperWithCompanyFile(
      "CREATE TRIGGER refuse BEFORE INSERT ON records WHEN length(NEW.data) = 5000 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(files.Backup("a"));
  EXPECT_EQ(Records(), "");
  Support::TamperWithCompanyFile("DROP TRIGGER refuse");
  EXPECT_TRUE(files.Backup("a"));

  Support::TamperWithCompanyFile(
      "CREATE TRIGGER refuse BEFORE DELETE ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(files.Delete("a") || files.DeleteAll());
}

TEST_F(ExternalFiles, AFailedRestoreKeepsTheExistingFileAndStopsTheRest) {
  for (const char* name : {"a", "b"}) {
    Put(name, "stored");
    ASSERT_TRUE(files.Backup(name));
    Put(name, "kept");
  }
  // With a no longer writable, RestoreAll fails there and must not go on to b.
  fs::permissions(folder + "a", fs::perms::owner_read);
  EXPECT_FALSE(files.RestoreAll());
  EXPECT_EQ(Get("a") + Get("b"), "keptkept");
  EXPECT_EQ(boxes.boxes.size(), 1U);
}

// A pipe would wait for ever and a device give bytes for ever, and a backup holds the write lock meanwhile.
// Whatever the name leads to, only a plain file is read, and anything else is refused at once.
TEST_F(ExternalFiles, OnlyPlainFilesAreReadAndAnythingElseIsRefusedAtOnce) {
  alarm(10);  // Ends the test if anything waits.
  Put("plain", "a plain file");
  ASSERT_EQ(mkfifo((folder + "pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder + "../pipe beside").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder + "zeros");
  fs::create_symlink("pipe", folder + "to pipe");
  fs::create_symlink("plain", folder + "to file");
  for (const char* name : {"pipe", "zeros", "to pipe"}) EXPECT_FALSE(files.Backup(name)) << name;
  EXPECT_TRUE(files.Backup("to file"));
  // The name "to file" has 7 characters and takes 5 bytes more; the 12 bytes of content are those
  // of the plain file behind the link.
  EXPECT_EQ(Records(), "0.1:12 1.1:12 ");

  // Nor is a pipe or a device written to in its place.
  for (const char* name : {"pipe", "zeros"}) {
    Put("stored", "x");
    ASSERT_TRUE(files.Backup("stored"));
    fs::remove(folder + "stored");
    fs::create_symlink(name, folder + "stored");
    EXPECT_FALSE(files.Restore("stored", nullptr)) << name;
    EXPECT_FALSE(files.RestoreAll()) << name;
    EXPECT_TRUE(fs::is_symlink(folder + "stored"));
    fs::remove(folder + "stored");
    // Frees the name, as the next round could not back it up a second time.
    ASSERT_TRUE(files.Delete("stored"));
  }

  // A logo beside the company file is copied into the folder only when it is a plain file.
  SetStyles({{FormLogoField{true, "pipe beside"}, FormImageField{true, {}}}});
  // The pipe is passed over without an error, and no record is added.
  EXPECT_TRUE(files.BackupAll());
  EXPECT_EQ(Records(), "0.1:12 1.1:12 ");
  alarm(0);
}

TEST_F(ExternalFiles, BackupAllStoresEachPictureInUseOnce) {
  Put("../old logo", "beside the company file");
  for (const char* name : {"shared", "last", "unused"}) Put(name, "x");
  // Pictures in fields marked false are left out, as are empty names and files that do not exist,
  // and shared is stored once although three fields name it.
  SetStyles({{FormLogoField{true, "old logo"}, FormImageField{true, {"shared", "missing", ""}}},
             {FormLogoField{false, "unused"}, FormImageField{false, {"unused"}}},
             {FormLogoField{true, "shared"}, FormImageField{true, {"shared", "last"}}}});
  EXPECT_TRUE(files.BackupAll());
  EXPECT_EQ(Get("old logo"), "beside the company file");
  EXPECT_EQ(Records(), "0.1:13 0.2:11 0.3:9 1.1:23 2.1:1 3.1:1 ");

  EXPECT_FALSE(files.BackupAll()) << "the copies of an earlier call may be out of date";
  EXPECT_TRUE(log.HasFailedCheck("success"));
  // Each case takes away one thing that BackupAll needs: a style of the right view, a logo field
  // or an image field. The log shows which check stopped it.
  const std::tuple<int32_t, FormLayout, const char*> faulty[] = {
      {0, {}, "pStyle != NULL"},
      {kInvoiceStyle, {.logo = std::nullopt}, "pLogoField != NULL"},
      {kInvoiceStyle, {.images = std::nullopt}, "pImageField != NULL"}};
  for (const auto& [view, layout, check] : faulty) {
    SetStyles({layout}, view);
    EXPECT_FALSE(files.BackupAll());
    EXPECT_TRUE(log.HasFailedCheck(check));
  }
}

}  // namespace
