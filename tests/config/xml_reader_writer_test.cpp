#include "vxtools/config/store/xml_reader_writer.h"

#include "xml_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class XmlReaderWriter : public XmlFixture {
 protected:
  DataNodePtr Create(const char* branch, int version, const char* flavor, eVXLevelTag level = kBranchLevel) {
    return writer.CreateNode(kXmlProductStore, branch, kNodeReadWrite, &status, version, flavor, level);
  }
  StoreStatus Delete(const char* branch, int version, const char* flavor,
                     eVXMainKeyTag store = kXmlProductStore) {
    const bool deleted = writer.DeleteNode(store, branch, true, &status, version, flavor);
    EXPECT_EQ(deleted, status == kStoreOk);
    return status;
  }

  CVXXMLDataReaderWriter writer{kXmlProductStore, kNodeReadWrite};
};

TEST_F(XmlReaderWriter, Addresses) {
  const std::string tooLong(1020, 'x');
  const struct {
    const char* branch;
    int version;
    const char* flavor;
    eVXLevelTag level;
    const char* outcome;
  } cases[] = {
      {"Prefs", 30, "alpha", kRootLevel, "//R"},
      {"Prefs", 9, "alpha", kVersionLevel, R"(//R/VERSION[@number="9.0"])"},
      {"Prefs", 17, "alpha", kFlavorLevel, R"(//R/VERSION[@number="17.0"]/FLAVOR[@name="alpha"])"},
      {"a/b", 17, "alpha", kBranchLevel, R"(//R/VERSION[@number="17.0"]/FLAVOR[@name="alpha"]/a/b)"},
      {"Prefs", 29, nullptr, kFullPathLevel, R"(//R/VERSION[@number="29.0"]/Prefs)"},
      {"Prefs", 0, nullptr, kBranchLevel, "//R/Prefs"},
      {"Prefs", 30, "alpha", kVersionLevel, "-4"},
      {"Prefs", 6, "alpha", kBranchLevel, "-4"},
      {"Prefs", 17, nullptr, kFlavorLevel, "-5"},
      {tooLong.c_str(), 0, nullptr, kBranchLevel, "-11"},
  };
  for (const auto& [branch, version, flavor, level, outcome] : cases) {
    const char* address = writer.BuildXPath("R", branch, &status, version, flavor, level);
    EXPECT_EQ(address ? address : std::to_string(status), outcome);
  }
}

TEST_F(XmlReaderWriter, CreationAddsOnlyWhatIsMissing) {
  ASSERT_TRUE(Create("a", 18, "alpha"));
  for (const char* branch : {"a/b/c", "VERSIONINFO", "FLAVORS"}) ASSERT_TRUE(Create(branch, 18, "alpha"));
  EXPECT_THAT(Saved(),
              HasSubstr(R"(<SORRELMARK><VERSION number="18.0"><FLAVOR name="alpha"><a><b><c /></b></a>)"
                        "<VERSIONINFO /><FLAVORS /></FLAVOR></VERSION></SORRELMARK>"));
  const auto savedAt = Platform::LastWriteTime(path);
  ASSERT_TRUE(Create("VERSIONINFO", 18, "alpha"));
  EXPECT_EQ(Platform::LastWriteTime(path), savedAt);
}

TEST_F(XmlReaderWriter, SomeLevelsHaveNoNode) {
  EXPECT_FALSE(Create(nullptr, 16, nullptr, kVersionLevel));
  EXPECT_FALSE(writer.OpenNode(kXmlProductStore, nullptr, kNodeRead, &status, 16, nullptr, kVersionLevel));
  EXPECT_EQ(status, kStoreOk);
  EXPECT_FALSE(Create(nullptr, 30, nullptr, kVersionLevel));
  EXPECT_EQ(status, kStoreNoNode);
  EXPECT_FALSE(Create(nullptr, 18, nullptr, kFlavorLevel));
  EXPECT_EQ(status, kStoreNoNode);
  EXPECT_FALSE(Create(nullptr, 18, "", kFlavorLevel));
  EXPECT_EQ(status, kStoreBadFlavor);
  EXPECT_THAT(Saved(), Not(HasSubstr("FLAVOR")));

  // Left out of an address, a version leads to the store's root, which only version 0 may mean.
  for (const int version : {35, 3, -1}) {
    EXPECT_FALSE(Create(nullptr, version, nullptr, kFullPathLevel)) << version;
    EXPECT_EQ(status, kStoreNoNode);
  }
  EXPECT_STREQ(Create(nullptr, 0, nullptr)->GetPath(), "//SORRELMARK");
  EXPECT_STREQ(Create("Prefs", 35, nullptr)->GetPath(), "//SORRELMARK/Prefs");
}

TEST_F(XmlReaderWriter, AReaderChangesNothing) {
  Create("a", 0, nullptr);
  CVXXMLDataReaderWriter reader(kXmlProductStore, kNodeRead);
  EXPECT_FALSE(reader.CreateNode(kXmlProductStore, "b", kNodeReadWrite, &status, 0, nullptr, kBranchLevel));
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_FALSE(reader.DeleteNode(kXmlProductStore, "a", true, &status, 0, nullptr));
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_FALSE(writer.DeleteNode(kXmlProductStore, "a", false, &status, 0, nullptr));
  EXPECT_TRUE(reader.NodeExists(kXmlProductStore, "a", &status, 0, nullptr));
  EXPECT_FALSE(reader.NodeExists(kXmlProductStore, "b", &status, 0, nullptr));
  EXPECT_FALSE(CVXXMLDataReaderWriter(kXmlUserProductStore, kNodeRead).IsValid());
}

TEST_F(XmlReaderWriter, DeletionTakesOnlyWhatWasMeant) {
  Create("a", 18, "alpha");
  Create("a", 19, "alpha");
  const std::string before = Saved();
  for (const char* branch : {"..", "*", "a|//VERSION", "", "missing"}) {
    EXPECT_EQ(Delete(branch, 18, "alpha"), kStoreNoNode) << branch;
  }
  EXPECT_FALSE(Create("b/..", 20, "alpha"));
  EXPECT_EQ(Delete(nullptr, 18, R"(x" or "1"="1)"), kStoreNoNode);
  EXPECT_EQ(Delete(nullptr, 30, nullptr), kStoreBadVersion);
  EXPECT_EQ(Delete(nullptr, 18, nullptr, kUserProductStore), kStoreInvalidArgument);
  EXPECT_EQ(Saved(), before);

  EXPECT_EQ(Delete(nullptr, 18, nullptr, kProductStore), kStoreOk);
  EXPECT_THAT(Saved(), Not(HasSubstr("18.0")));
  EXPECT_THAT(Saved(), HasSubstr("19.0"));
}

TEST_F(XmlReaderWriter, TheOnlyElementOfADocumentIsNeverRemoved) {
  ReplaceFile("<?xml version=\"1.0\" ?>\r\n<SORRELMARK><VERSION number=\"18.0\"/><Prefs>kept</Prefs>" +
              std::string(40, ' ') + "</SORRELMARK>");
  const std::string before = Saved();
  EXPECT_EQ(Delete(nullptr, 0, nullptr), kStoreNoNode);
  EXPECT_EQ(CVXAppXMLParameterNode(kXmlProductStore, {}, kNodeReadWrite, "/*").DeleteNode(),
            kStoreKeyNotFound);
  EXPECT_EQ(Saved(), before);

  EXPECT_EQ(Delete(nullptr, 18, nullptr), kStoreOk);
  EXPECT_THAT(Saved(), HasSubstr("<SORRELMARK><Prefs>kept</Prefs></SORRELMARK>"));
}

TEST_F(XmlReaderWriter, ACallForAnotherStoreIsSavedInThatStoresFile) {
  ASSERT_TRUE(
      writer.CreateNode(kXmlUserCommonStore, "Mine", kNodeReadWrite, &status, 0, nullptr, kBranchLevel));
  EXPECT_THAT(Support::ReadFile("data/user/COMMON FILES/DAXMOR/SORRELMARK/vxapp_cuconfig.dat"),
              HasSubstr("Mine"));
}

TEST_F(XmlReaderWriter, ADeletedRootStaysAwayUntilItIsAskedFor) {
  ASSERT_EQ(Delete(nullptr, 0, nullptr), kStoreOk);
  ReplaceFile(Support::ReadFile(path));  // It has become small, and must still not be taken for the template.
  EXPECT_FALSE(Create("a", 18, "alpha"));
  EXPECT_EQ(status, kStoreNoNode);
  EXPECT_TRUE(Root());
  EXPECT_THAT(Saved(), HasSubstr("<SORRELMARKCOMMON /><SORRELMARK /></VXAPPCONFIG>"));
}

TEST_F(XmlReaderWriter, AnyExpressionCanBeAskedForItsText) {
  WriteStore(R"(<a k="x:y">one<b>two</b></a><p:c xmlns:p="urn:first">three</p:c>)");
  Root();
  EXPECT_EQ(writer.GetNodeText("//a[@k='x:y']"), "onetwo");
  EXPECT_EQ(writer.GetNodeText("//child::a/@k"), "x:y");
  EXPECT_EQ(writer.GetNodeText("//["), std::nullopt);
  EXPECT_EQ(writer.GetNodeText("//p:c"), std::nullopt);

  EXPECT_TRUE(writer.SetSelectionNamespaces("xmlns:q='urn:first' xmlns:p=\"urn:second\""));
  EXPECT_EQ(writer.GetNodeText("//q:c"), "three");
  EXPECT_EQ(writer.GetNodeText("//p:*"), std::nullopt);
  EXPECT_FALSE(writer.SetSelectionNamespaces("xmlns:q=urn"));
  EXPECT_FALSE(writer.IsValid());
}

// The deepest node that an address allows is read back from the file; a file nested much deeper is damaged,
// for its save would grow with the square of its depth.
TEST_F(XmlReaderWriter, OnlyAFileNestedNoDeeperThanTheStoreWritesIsRead) {
  std::string branch = "a";
  while (writer.BuildXPath("SORRELMARK", (branch + "/a").c_str(), &status, 0, nullptr, kBranchLevel))
    branch += "/a";
  ASSERT_EQ(Create(branch.c_str(), 0, nullptr)->SetIntValue("v", 7), kStoreOk);
  ReplaceFile(Support::ReadFile(path));  // Read again from the file.
  int value = 0;
  const auto deepest =
      CVXXMLDataReaderWriter(kXmlProductStore, kNodeRead)
          .OpenNode(kXmlProductStore, branch.c_str(), kNodeRead, &status, 0, nullptr, kBranchLevel);
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->GetIntValue("v", &value), kStoreOk);
  EXPECT_EQ(value, 7);
  EXPECT_THAT(messages.Texts(), IsEmpty());

  for (const int depth : {3'000, 30'000}) {
    std::string nested;
    for (int level = 0; level < depth; ++level) nested += "<a>";
    for (int level = 0; level < depth; ++level) nested += "</a>";
    WriteStore(nested);
    const std::string written = Support::ReadFile(path);
    EXPECT_FALSE(Create("b", 0, nullptr));
    EXPECT_EQ(status, kStoreNoNode);
    EXPECT_EQ(Support::ReadFile(path).size(), written.size());
  }
  EXPECT_THAT(messages.Texts(), ElementsAre(HasSubstr("damaged")));
}

}  // namespace
