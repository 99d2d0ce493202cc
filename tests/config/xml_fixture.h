// A test whose all-users XML file lies in the scratch folder.
#pragma once

#include <gmock/gmock.h>

#include "installation.h"
#include "nodes.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/config/store/xml_node.h"

class XmlFixture : public testing::Test {
 protected:
  XmlFixture() { PutText(kCommonKey, "CommonFilesDataPath", Support::ScratchPath("xml")); }

  // As another program would: `product` is what the product store's root holds.
  void WriteStore(const std::string& product) {
    ReplaceFile("<?xml version=\"1.0\" ?>\r\n<VXAPPCONFIG>\r\n<SORRELMARK>" + product +
                "</SORRELMARK>\r\n<SORRELMARKCOMMON />\r\n</VXAPPCONFIG>");
  }
  void ReplaceFile(const std::string& text) {
    Platform::CreateFolders(Platform::FolderOf(path));
    ASSERT_TRUE(Platform::ReplaceFileContents(path, text));
  }

  // The file without its line ends and indentation.
  std::string Saved() const {
    std::string text = Support::ReadFile(path);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    return text;
  }

  DataNodePtr Root(eVXMainKeyTag store = kXmlProductStore) {
    return CreateXMLRootNode(store, kNodeReadWrite, nullptr, nullptr, &status);
  }
  DataNodePtr Flavor(const char* flavor = "pro", eVXNodeAccessPermissionTag access = kNodeReadWrite) {
    return CreateXMLFlavorNode(kXmlProductStore, 27, flavor, access, &created, nullptr, &status);
  }

  const std::string path = Support::ScratchPath("xml/vxapp_config.dat");
  Support::MessageBoxRecorder messages;
  StoreStatus status = kStoreOk;
  int created = -1;
};
