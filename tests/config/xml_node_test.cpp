#include "vxtools/config/store/xml_node.h"

#include "xml_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using XmlNode = XmlFixture;

const std::string kPro = R"(<VERSION number="27.0"><FLAVOR name="pro">)";
const std::string kProEnd = "</FLAVOR></VERSION>";

TEST_F(XmlNode, ValuesAreReadAsTheyStand) {
  WriteStore(kPro + "<a>12abc</a><a>second</a><b>abc</b><c/><d>x<e/></d><f><g>caf&#233; \x80</g></f>" +
             kProEnd);
  const auto node = Flavor("pro", kNodeRead);
  EXPECT_EQ(created, 0);
  const struct {
    const char *name, *text;
    int number;
  } cases[] = {{"a", "12abc", 12}, {"b", "abc", 0},          {"A", "<-2>", 0}, {"c", "<-2>", 0},
               {"d", "<-2>", 0},   {"f", "caf\xE9 \x80", 0}, {"", "<-2>", 0},  {nullptr, "pro", 0}};
  for (const auto& [name, text, number] : cases) {
    int value = 99;
    EXPECT_EQ(node->GetIntValue(name, &value), *text == '<' ? kStoreNoNode : kStoreOk);
    EXPECT_EQ(value, number);
    EXPECT_EQ(TextOf(*node, name), text);
  }
  EXPECT_TRUE(node->ValueExists("c"));
  EXPECT_FALSE(node->ValueExists(""));

  DataNodePtr child;
  EXPECT_EQ(node->SetIntValue("a", 1), kStoreNotPermitted);
  EXPECT_EQ(node->DeleteValue("a"), kStoreNotPermitted);
  EXPECT_EQ(node->CreateChild("a", kNodeReadWrite, &child, &created, nullptr), kStoreNotPermitted);
  EXPECT_EQ(node->DeleteNode(), kStoreNotPermitted);
}

TEST_F(XmlNode, EveryByteComesBackFromTheFile) {
  std::string everyByte;
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  for (const std::string& text :
       {everyByte, std::string(" "), std::string(" a\r\nb\r"), std::string("]]>&amp;")}) {
    ASSERT_EQ(Flavor(text.c_str())->SetStringValue("caf\xE9", text.c_str()), kStoreOk);
    ReplaceFile(Support::ReadFile(path));
    EXPECT_EQ(TextOf(*Flavor(text.c_str()), "caf\xE9"), text);
    EXPECT_EQ(created, 0);
  }
  EXPECT_THAT(Saved(), testing::StartsWith("<?xml version=\"1.0\"?>"));
  EXPECT_THAT(Saved(), HasSubstr("<caf\xE9> </caf\xE9>"));
}

TEST_F(XmlNode, ADeletedValueLeavesItsElement) {
  const auto node = Flavor();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(node->SetIntValue("n", -5), kStoreOk);
  EXPECT_THAT(Saved(), HasSubstr(kPro + "<n>-5</n>" + kProEnd));
  EXPECT_EQ(node->SetStringValue("n", nullptr), kStoreNoText);
  EXPECT_EQ(node->DeleteValue(""), kStoreBadValueName);
  EXPECT_EQ(node->DeleteValue("n"), kStoreOk);
  EXPECT_THAT(Saved(), HasSubstr(kPro + "<n />" + kProEnd));
  EXPECT_EQ(TextOf(*node, "n"), "<-2>");
}

TEST_F(XmlNode, VersionsAndFlavorsGoByTheirAttributes) {
  WriteStore(R"(<VERSION number="17.0"/><!--kept--><VERSION/><VERSION number="18.0"/><Prefs>text</Prefs>)");
  const auto root = Root();
  EXPECT_THAT(ChildNames(*root), ElementsAre("17.0", "18.0", "Prefs"));
  EXPECT_THAT(ValueNames(*root), ElementsAre("17.0", "18.0", "text"));
  EXPECT_EQ(root->SetStringValue("New", "x"), kStoreBadValueName);
  EXPECT_EQ(root->SetStringValue("17.0", "20.0"), kStoreOk);

  DataNodePtr version, flavor;
  ASSERT_EQ(root->CreateChild("19", kNodeReadWrite, &version, &created, nullptr), kStoreOk);
  EXPECT_EQ(version->SetStringValue("New", "x"), kStoreBadValueName);
  ASSERT_EQ(version->CreateChild("pro", kNodeRead, &flavor, &created, nullptr), kStoreOk);
  EXPECT_STREQ(flavor->GetPath(), R"(//SORRELMARK/VERSION[@number="19"]/FLAVOR[@name="pro"])");
  EXPECT_EQ(root->OpenChild("19.0", kNodeRead, &version), kStoreNoNode);
  EXPECT_THAT(ChildNames(*root), ElementsAre("20.0", "18.0", "Prefs", "19"));
  EXPECT_THAT(Saved(), HasSubstr("<!--kept-->"));
}

TEST_F(XmlNode, SubNodesAreVersionsAndThenFlavors) {
  const auto root = Root();
  DataNodePtr version, flavor;
  const std::pair<const char*, StoreStatus> cases[] = {{"", kStoreInvalidArgument}, {"5.0", kStoreBadVersion},
                                                       {"31", kStoreBadVersion},    {"30.0", kStoreNoNode},
                                                       {"16.0", kStoreNoNode},      {"17", kStoreOk}};
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(root->CreateSubNode(name, kNodeReadWrite, &version, &created, nullptr), expected) << name;
    EXPECT_EQ(root->OpenSubNode(name, kNodeReadWrite, &version), expected) << name;
  }
  EXPECT_EQ(version->OpenSubNode("pro", kNodeRead, &flavor), kStoreNoNode);
  EXPECT_EQ(version->CreateSubNode("pro", kNodeReadWrite, &flavor, &created, nullptr), kStoreOk);
  EXPECT_EQ(dynamic_cast<CVXXMLFlavorNode&>(*flavor).GetVersion(), 17);
  EXPECT_EQ(Root(kXmlCommonStore)->CreateSubNode("17", kNodeReadWrite, &version, &created, nullptr),
            kStoreNoNode);
}

// A version is named by its number, so a root makes none for a name that is no version text; and what was not
// made is not reported made.
TEST_F(XmlNode, OnlyAChildThatWasMadeIsReportedMade) {
  const auto root = Root();
  const std::string before = Saved();
  for (const char* name : {"31.0", ".17", "17.0a"}) {
    DataNodePtr version;
    created = -1;
    EXPECT_NE(root->CreateChild(name, kNodeReadWrite, &version, &created, nullptr), kStoreOk) << name;
    EXPECT_EQ(version, nullptr) << name;
    EXPECT_EQ(created, 0) << name;
  }
  EXPECT_EQ(Saved(), before);

  const std::pair<const char*, int> madeOrFound[] = {{"17.0", 1}, {"17.0", 0}};
  for (const auto& [name, made] : madeOrFound) {
    DataNodePtr version;
    created = -1;
    EXPECT_EQ(root->CreateChild(name, kNodeReadWrite, &version, &created, nullptr), kStoreOk) << name;
    EXPECT_EQ(created, made) << name;
  }
}

TEST_F(XmlNode, ANameCannotBecomeAnExpression) {
  WriteStore(kPro + "<a><b>kept</b></a>" + kProEnd);
  const auto node = Flavor();
  const std::string before = Saved(), tooLong(1000, 'x');
  for (const char* name : {"..", ".", "*", "a|//b", "a//b", "/a", "a/", "a[1]", "parent::VERSION", "1st",
                           "a b", "a/new", tooLong.c_str()}) {
    DataNodePtr child;
    EXPECT_FALSE(node->ValueExists(name)) << name;
    EXPECT_EQ(node->OpenChild(name, kNodeReadWrite, &child), kStoreNoNode) << name;
    EXPECT_EQ(node->SetStringValue(name, "x"), kStoreKeyNotFound) << name;
    created = -1;
    EXPECT_EQ(node->CreateChild(name, kNodeReadWrite, &child, &created, nullptr), kStoreKeyNotFound) << name;
    EXPECT_EQ(created, 0) << name;
  }
  EXPECT_EQ(Saved(), before);
  EXPECT_TRUE(node->ValueExists("a/b"));

  EXPECT_FALSE(OpenXMLFlavorNode(kXmlProductStore, 27, R"(x" or "1"="1)", kNodeRead, &status));
}

TEST_F(XmlNode, ANodeSurvivesTheRemovalOfItsElement) {
  WriteStore(kPro + "<a><b>old</b></a>" + kProEnd);
  const auto flavor = Flavor(), twin = Flavor();
  const auto branch = flavor->OpenChild("a", kNodeReadWrite, &status);

  EXPECT_EQ(flavor->SetStringValue("a", "flat"), kStoreOk);
  EXPECT_EQ(TextOf(*twin, "a"), "flat");
  EXPECT_EQ(flavor->DeleteNode(), kStoreOk);
  EXPECT_THAT(Saved(), Not(HasSubstr("FLAVOR")));
  EXPECT_EQ(flavor->DeleteNode(), kStoreNoNode);
  EXPECT_EQ(TextOf(*flavor, "a"), "<-2>");

  EXPECT_EQ(TextOf(*twin, "a"), "flat");
  EXPECT_EQ(TextOf(*branch, nullptr), "flat");
  EXPECT_EQ(twin->SetStringValue("a", "lost"), kStoreNoNode);
}

TEST_F(XmlNode, AReadSeesAnotherWriterOnlyAfterAChange) {
  WriteStore(kPro + "<a>old</a>" + kProEnd);
  const auto node = Flavor();
  WriteStore(kPro + "<a>new</a>" + kProEnd);
  EXPECT_EQ(TextOf(*Flavor(), "a"), "new");
  EXPECT_EQ(TextOf(*node, "a"), "old");
  EXPECT_EQ(node->SetIntValue("b", 1), kStoreOk);
  EXPECT_THAT(ValueNames(*node), ElementsAre("new", "1"));
}

TEST_F(XmlNode, ConstructionChecksItsArguments) {
  Flavor();
  const char* address = "//FLAVOR";
  EXPECT_EQ(CVXAppXMLParameterNode(kXmlProductStore, {}, kNodeRead, address).GetNodeKind(), kXmlFlavorNode);
  EXPECT_EQ(CVXAppXMLParameterNode(kXmlProductStore, {}, kNodeRead, nullptr).GetStatus(),
            kStoreInvalidArgument);
  EXPECT_EQ(CVXAppXMLParameterNode(kXmlProductStore, {}, kNodeRead, "//[").GetStatus(), kStoreNoNode);
  EXPECT_EQ(CVXAppXMLParameterNode(kXmlUserProductStore, {}, kNodeRead, address).GetStatus(),
            kStoreNotPermitted);
  EXPECT_EQ(CVXXMLVersionNode(kXmlProductStore, 31, {}, kNodeRead, address).GetStatus(), kStoreBadVersion);
  EXPECT_EQ(CVXXMLFlavorNode(kXmlProductStore, 27, "", {}, kNodeRead, address).GetStatus(), kStoreBadFlavor);
}

}  // namespace
