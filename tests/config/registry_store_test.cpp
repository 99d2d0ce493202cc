#include <gmock/gmock.h>

#include "installation.h"
#include "nodes.h"
#include "support/product_files.h"
#include "vxtools/config/store/registry_node.h"
#include "vxtools/config/store/registry_reader_writer.h"
#include "vxtools/config/store/xml_node.h"

namespace {

using testing::ElementsAre;

class RegistryStore : public testing::Test {
 protected:
  std::unique_ptr<CVXAppParameterNode> Root(eVXMainKeyTag store,
                                            eVXNodeAccessPermissionTag access = kNodeReadWrite) {
    auto node = std::make_unique<CVXAppParameterNode>();
    EXPECT_EQ(node->CreateRoot(store, access, nullptr, nullptr), kStoreOk);
    return node;
  }

  StoreStatus status = kStoreOk;
  int created = -1;
};

TEST_F(RegistryStore, ValuesKeepTheirTypes) {
  const auto node = Root(kCommonStore);
  const std::string longText(5000, '\xE9');
  EXPECT_EQ(node->SetIntValue("number", -7), kStoreOk);
  EXPECT_EQ(node->SetStringValue("text", longText.c_str()), kStoreOk);

  int value = 99;
  EXPECT_EQ(node->GetIntValue("", &value), kStoreBadValueName);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(node->GetIntValue("NUMBER", &value), kStoreOk);
  EXPECT_EQ(value, -7);
  EXPECT_EQ(node->GetIntValue("text", &value), kStoreWrongType);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(TextOf(*node, "text"), longText);
  EXPECT_EQ(TextOf(*node, "number"), "<-6>");

  EXPECT_EQ(node->DeleteValue("text"), kStoreOk);
  EXPECT_EQ(node->DeleteValue("text"), kStoreValueNotFound);
  EXPECT_EQ(TextOf(*node, "text"), "<3>");
  EXPECT_FALSE(node->ValueExists("text"));
  EXPECT_TRUE(node->ValueExists("number"));
  EXPECT_EQ(Root(kCommonStore, kNodeRead)->SetIntValue("number", 1), kStoreNotPermitted);

  PutBytes(kCommonKey, "bare", REG_SZ, "no NUL");
  EXPECT_EQ(TextOf(*node, "bare"), "no NUL");
}

TEST_F(RegistryStore, OddValueNames) {
  const auto node = Root(kUserCommonStore);
  EXPECT_EQ(node->SetIntValue("", 1), kStoreBadValueName);
  EXPECT_EQ(node->SetStringValue("a", nullptr), kStoreNoText);
  EXPECT_TRUE(node->ValueExists(nullptr));
  EXPECT_EQ(node->SetStringValue(std::string(256, 'n').c_str(), ""), kStoreBadValueName);
  EXPECT_EQ(node->GetStatus(), kStoreOk);

  EXPECT_EQ(node->SetStringValue("", "unnamed"), kStoreOk);
  EXPECT_EQ(TextOf(*node, nullptr), "unnamed");
  EXPECT_THAT(ValueNames(*node), ElementsAre());
  node->SetIntValue("a", 1);
  EXPECT_THAT(ValueNames(*node), ElementsAre("", "a"));
}

TEST_F(RegistryStore, ValuesAreCopiedOnlyFromTheRegistry) {
  const auto from = Root(kCommonStore), to = Root(kUserCommonStore);
  from->SetIntValue("number", 7);
  from->SetStringValue("text", "seven");
  EXPECT_EQ(to->CopyValuesFrom(from.get()), kStoreOk);
  int value = 0;
  to->GetIntValue("number", &value);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(TextOf(*to, "text"), "seven");

  PutBytes(kCommonKey, "blob", REG_BINARY, "x");
  EXPECT_EQ(to->CopyValuesFrom(from.get()), kStoreWrongType);
  const auto xml = CreateXMLRootNode(kXmlCommonStore, kNodeReadWrite, nullptr, nullptr, &status);
  EXPECT_EQ(to->CopyValuesFrom(xml.get()), kStoreNoNode);
}

TEST_F(RegistryStore, MakersCheckStoreVersionAndFlavor) {
  Support::InstallCatalog({"pro"});
  const struct {
    eVXMainKeyTag store;
    int version;
    const char* flavor;
    StoreStatus expected;
  } cases[] = {{kXmlProductStore, 27, "pro", kStoreInvalidArgument},
               {kProductStore, 5, "pro", kStoreBadVersion},
               {kProductStore, 31, "pro", kStoreBadVersion},
               {kProductStore, 27, "", kStoreBadFlavor},
               {kProductStore, 27, "unknown", kStoreBadFlavor},
               {kProductStore, 6, "pro", kStoreOk},
               {kUserProductStore, 30, "PRO", kStoreOk}};
  for (const auto& [store, version, flavor, expected] : cases) {
    const auto node =
        CreateRegistryFlavorNode(store, version, flavor, kNodeReadWrite, &created, nullptr, &status);
    EXPECT_EQ(status, expected) << version << flavor;
    EXPECT_EQ(node != nullptr, expected == kStoreOk);
  }
  EXPECT_TRUE(KeyExists(kProductKey + "\\6.0\\pro"));
  EXPECT_TRUE(KeyExists(kProductKey + "\\30.0\\pro", HKEY_CURRENT_USER));

  EXPECT_FALSE(OpenRegistryFlavorNode(kProductStore, 27, "unknown", kNodeRead, &status));
  EXPECT_EQ(status, kStoreKeyNotFound);
  RecordInstallation(27, "unknown", "x");
  EXPECT_TRUE(OpenRegistryFlavorNode(kProductStore, 27, "unknown", kNodeRead, &status));
}

TEST_F(RegistryStore, SubNodesAreVersionsAndThenFlavors) {
  Support::InstallCatalog({"pro"});
  const auto root = CreateRegistryRootNode(kProductStore, kNodeReadWrite, &created, nullptr, &status);
  DataNodePtr version, child;
  ASSERT_EQ(root->CreateSubNode("27", kNodeReadWrite, &version, &created, nullptr), kStoreOk);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(version->GetPath(), kProductKey + "\\27.0");
  EXPECT_EQ(version->CreateSubNode("other", kNodeRead, &child, &created, nullptr), kStoreBadFlavor);
  EXPECT_EQ(version->CreateSubNode("pro", kNodeRead, &child, &created, nullptr), kStoreOk);
  EXPECT_EQ(version->CreateSubNode("pro", kNodeRead, &child, &created, nullptr), kStoreOk);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(dynamic_cast<CVXFlavorNode*>(child.get()));

  ASSERT_EQ(root->CreateSubNode("11.0", kNodeReadWrite, &version, &created, nullptr), kStoreOk);
  EXPECT_EQ(version->CreateSubNode("other", kNodeRead, &child, &created, nullptr), kStoreOk);
  EXPECT_EQ(root->OpenSubNode("4294967323", kNodeRead, &child), kStoreBadVersion);  // 27, if it wrapped.
  EXPECT_EQ(root->OpenSubNode("", kNodeRead, &child), kStoreInvalidArgument);
  EXPECT_THAT(ChildNames(*root), ElementsAre("11.0", "27.0"));
}

TEST_F(RegistryStore, ChildrenAndDeletion) {
  const auto root = Root(kCommonStore);
  const auto nameForLength = [](size_t length) { return std::string(length - kCommonKey.size() - 1, 'x'); };
  DataNodePtr child;
  EXPECT_EQ(root->CreateChild(nameForLength(255).c_str(), kNodeRead, &child, nullptr, nullptr),
            kStorePathTooLong);
  EXPECT_EQ(root->OpenChild(nameForLength(262).c_str(), kNodeRead, &child), kStoreKeyNotFound);
  EXPECT_EQ(root->OpenChild(nameForLength(263).c_str(), kNodeRead, &child), kStorePathTooLong);
  ASSERT_EQ(root->CreateChild(nameForLength(254).c_str(), kNodeAllAccess, &child, nullptr, nullptr),
            kStoreOk);

  EXPECT_EQ(root->DeleteNode(), kStoreHasChildren);
  EXPECT_EQ(child->DeleteNode(), kStoreOk);
  EXPECT_STREQ(child->GetPath(), "");
  EXPECT_EQ(child->SetIntValue("a", 1), kStoreNoNode);
  EXPECT_EQ(child->DeleteNode(), kStoreNoNode);
  EXPECT_EQ(root->DeleteNode(), kStoreOk);
  EXPECT_FALSE(KeyExists(kCommonKey));
}

TEST_F(RegistryStore, TheReaderWriterBuildsPathsByLevel) {
  const struct {
    eVXMainKeyTag store;
    int version;
    const char* flavor;
    eVXLevelTag level;
    const char* outcome;
  } cases[] = {
      {kUserProductStore, 31, "f", kFlavorLevel, "-4"},
      {kUserProductStore, 6, "f", kVersionLevel, "-4"},
      {kUserProductStore, 30, "f", kVersionLevel, "-4"},
      {kUserProductStore, 27, nullptr, kFlavorLevel, "-3"},
      {kUserProductStore, 27, "", kFlavorLevel, "-5"},
      {kUserCommonStore, 27, "f", kFlavorLevel, "-2"},
      {kXmlProductStore, 27, "f", kRootLevel, "-2"},
      {kUserProductStore, 27, "f", kRootLevel, "SOFTWARE\\DAXMOR\\SORRELMARK"},
      {kUserProductStore, 9, "f", kVersionLevel, "SOFTWARE\\DAXMOR\\SORRELMARK\\9.0"},
      {kUserProductStore, 29, "f", kFlavorLevel, "SOFTWARE\\DAXMOR\\SORRELMARK\\29.0\\f"},
      {kUserProductStore, 29, "f", kBranchLevel, "SOFTWARE\\DAXMOR\\SORRELMARK\\29.0\\f\\a\\b"},
      {kUserCommonStore, 0, nullptr, kFullPathLevel, "SOFTWARE\\DAXMOR\\SORRELMARKCOMMON\\a\\b"},
  };
  const auto source = CreateDataReaderWriter(kUserProductStore, kNodeReadWrite, kEitherKind, &status);
  for (const auto& [store, version, flavor, level, outcome] : cases) {
    const auto node = source->CreateNode(store, "a\\b", kNodeReadWrite, &status, version, flavor, level);
    EXPECT_EQ(node ? node->GetPath() : std::to_string(status), outcome);
  }
  EXPECT_THAT(ChildNames(*Root(kUserProductStore)), ElementsAre("29.0", "9.0"));
  EXPECT_FALSE(KeyExists(kProductKey, HKEY_LOCAL_MACHINE));

  EXPECT_FALSE(source->CreateNode(kUserProductStore, "new", kNodeRead, &status, 29, "f", kBranchLevel));
  EXPECT_EQ(status, kStoreNoNode);
}

TEST_F(RegistryStore, TheReaderWriterDeletesOnlyWhatWasMeant) {
  PutText(kCommonKey + "\\a", "v", "");
  CVXRegDataReaderWriter reader(kCommonStore, kNodeRead), writer(kCommonStore, kNodeReadWrite);
  EXPECT_FALSE(reader.DeleteNode(kCommonStore, "a", true, &status, 0, nullptr));
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_FALSE(writer.DeleteNode(kCommonStore, "a", false, &status, 0, nullptr));
  EXPECT_TRUE(reader.NodeExists(kCommonStore, "a", &status, 0, nullptr));
  EXPECT_TRUE(writer.DeleteNode(kCommonStore, "a", true, &status, 0, nullptr));
  EXPECT_FALSE(reader.NodeExists(kCommonStore, "a", &status, 0, nullptr));

  EXPECT_FALSE(writer.DeleteNode(kCommonStore, nullptr, true, &status, 30, nullptr));
  EXPECT_EQ(status, kStoreBadVersion);
  EXPECT_FALSE(reader.NodeExists(kCommonStore, std::string(250, 'x').c_str(), &status, 0, nullptr));
  EXPECT_EQ(status, kStoreInvalidArgument);
  EXPECT_TRUE(writer.DeleteNode(kCommonStore, nullptr, true, &status, 0, nullptr));
}

TEST_F(RegistryStore, ADirectReadTakesAnyTypeThatFitsWithItsNul) {
  PutBytes(kCommonKey, "fits", REG_BINARY, std::string(1023, 'x'));
  PutBytes(kCommonKey, "full", REG_SZ, std::string(1024, 'x'));
  EXPECT_EQ(ReadRegistryStoreString(kCommonStore, "fits", 0, nullptr), std::string(1023, 'x'));
  EXPECT_EQ(ReadRegistryStoreString(kCommonStore, "full", 0, nullptr), std::nullopt);
  EXPECT_EQ(ReadRegistryStoreString(kXmlCommonStore, "fits", 0, nullptr), std::nullopt);
}

TEST_F(RegistryStore, TheFactoryMatchesStoreAndKind) {
  const auto outcome = [&](int store, StoreKind kind) {
    const auto made = CreateDataReaderWriter(static_cast<eVXMainKeyTag>(store), kNodeRead, kind, &status);
    return !made ? std::to_string(status) : made->IsRegistry() ? "registry" : "xml";
  };
  EXPECT_EQ(outcome(9, kEitherKind), "-1");
  EXPECT_EQ(outcome(1, kEitherKind), "-2");
  EXPECT_EQ(outcome(10, kEitherKind), "-2");
  EXPECT_EQ(outcome(4, kXmlKind), "-2");
  EXPECT_EQ(outcome(5, kRegistryKind), "-2");
  EXPECT_EQ(outcome(4, kRegistryKind), "registry");
  EXPECT_EQ(outcome(8, kEitherKind), "xml");
}

}  // namespace
