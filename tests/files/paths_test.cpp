/*
 * Checks how file names are split, compared, merged and completed with a folder, for names with
 * drives, shares and plain slashes. Most cases are tables of inputs and expected texts. The
 * recurring rule is about length: a merge into a plain buffer cuts the text to fit, while a file
 * spec whose name would be too long is left empty, so that it cannot name some other file.
 */
#include "vxtools/files/paths.h"

#include <gtest/gtest.h>

#include "files/file_fixtures.h"
#include "vxbasekit/tstring.h"
#include "vxhost/runframe.h"

namespace {

TEST(PathsTest, SplitsDrivesSharesAndPlainPaths) {
  // The expected text is drive, folder, name and extension joined by bars. Only the last dot of
  // the last part starts an extension, dots in folders or share names do not, and ".." is resolved
  // along with the folder before it.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\data\\old.books\\book.2019.dat", "C:|\\data\\old.books\\|book.2019|.dat"},
      {"\\\\server\\share\\dir\\book", "\\\\server\\share|\\dir\\|book|"},
      {"\\\\server.local\\my.share", "\\\\server.local\\my.share|||"},
      {"/home/a.b/../c.d/book", "|/home/c.d/|book|"},
      {"/home/", "|/home/||"},
      {"", "|||"},
  };
  for (const auto& [path, expected] : cases) {
    const PathParts parts = GlueSplit(path);
    EXPECT_EQ(parts.drive + '|' + parts.dir + '|' + parts.name + '|' + parts.ext, expected);
  }
}

TEST(PathsTest, SameFileIgnoresCaseAndWhichSeparator) {
  // The two separators equal each other but no other character, as "/data-book" shows.
  const struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"C:\\Books\\Acme.VXW", "c:/books/acme.vxw", true},
      {"/data\\sub/book", "\\data/sub\\BOOK", true},
      {"/data/book", "/data/book2", false},
      {"/data/book", "/data-book", false},
  };
  for (const auto& [a, b, same] : cases) {
    GlueFSSpecTag first{}, second{};
    Util::CopyText(first.name, a);
    Util::CopyText(second.name, b);
    EXPECT_EQ(GlueAreSameFile(&first, &second), same) << a << " " << b;
  }
}

TEST(PathsTest, MergesWithExactlyOneSeparatorAndDot) {
  EXPECT_EQ(GlueMerge({"C:", "\\data\\", "book", ".dat"}), "C:\\data\\book.dat");
  EXPECT_EQ(GlueMerge({"C:\\", "\\data", "\\book", "dat"}), "C:\\data\\book.dat");
  // An empty folder brings no separator with it, and an empty extension, in the next case, no dot.
  EXPECT_EQ(GlueMerge({"C:", "", "book.", ".dat"}), "C:book.dat");
  EXPECT_EQ(GlueMerge({"", "/data/", "book", ""}), "/data/book");

  char cut[8];
  GlueMergePathAndFilename(cut, sizeof cut, "data", "book.dat");
  // Seven characters and the terminator fill the 8 bytes.
  EXPECT_STREQ(cut, "data\\bo");
}

TEST(PathsTest, RelativeNamesGetTheirFolderAndOverlongOnesAreNeverCut) {
  Host::SetStartupFolder("/opt/app");
  // The folder of this company file becomes the one for data files.
  Host::NoteCompanyFileOpened("/books/acme.vxw", false);
  GlueFSSpecTag spec;
  GlueMakeStartupFSSpec("a.dat", &spec);
  EXPECT_STREQ(spec.name, "/opt/app/a.dat");
  // A name with a drive is not put into the startup folder.
  GlueMakeStartupFSSpec("D:a.dat", &spec);
  EXPECT_STREQ(spec.name, "D:a.dat");
  GlueMakeDataFileFSSpec("a.dat", &spec);
  GlueFSSpecToVXA(&spec);
  EXPECT_STREQ(spec.name, "/books/a.VXA");

  // 254 characters would fit alone, but "/opt/app/" adds 9, and 263 is one more than a name holds.
  GlueMakeStartupFSSpec(std::string(254, 'x').c_str(), &spec);
  EXPECT_STREQ(spec.name, "");
  WinDDFTag ddf;
  WinDDFFromWorkingDir(&ddf, std::string(300, 'x').c_str());
  // The old name shows that an overlong one clears the spec instead of leaving it as it was.
  spec = NamedFile("old");
  GlueFSSpecFromDDF(&spec, &ddf);
  EXPECT_STREQ(spec.name, "");

  // 250 + 1 + 11 characters are the most that a name holds.
  const std::string folder(250, 'f');
  GlueMergePathAndFilename(&spec, folder.c_str(), "backup1.dat");
  EXPECT_EQ(spec.name, folder + "\\backup1.dat");
  GlueMergePathAndFilename(&spec, folder.c_str(), "backup12.dat");
  EXPECT_STREQ(spec.name, "");
}

TEST(PathsTest, NamesRootsAndVolumesWithinTheRoomGiven) {
  const struct {
    const char *name, *root, *volume;
  } cases[] = {
      {"D:\\data", "D:\\", "D:"},
      {"\\\\srv\\share\\dir\\file", "\\\\srv\\share\\", "\\\\srv\\shar"},
      {"/data", "", "this disk"},
  };
  for (const auto& [name, root, volume] : cases) {
    const GlueFSSpecTag spec = NamedFile(name);
    // GetRootPathName is told no size, so its buffer is as large as a name can be. The small one
    // holds 10 characters, which cuts "share" to "shar".
    char text[sizeof spec.name], small[11];
    GetRootPathName(text, &spec);
    EXPECT_STREQ(text, root);
    VolNameFromFSSpec(small, sizeof small, &spec);
    EXPECT_STREQ(small, volume);
  }
}

}  // namespace
