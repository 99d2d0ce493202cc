// An XML parameter file, which is walked and then changed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzzer.h"
#include "vxtools/config/store/reader_writer.h"
#include "vxtools/config/store/xml_data_file.h"
#include "vxtools/config/store/xml_node.h"

namespace {

constexpr eVXMainKeyTag kStore = kXmlProductStore;
constexpr int kVersion = 27;
constexpr int kDeepestWalk = 5;

// Under a write time that no earlier file had, so that the store reads it again.
void Install(std::string_view contents) {
  static const std::string path = Platform::NativePath(GetXMLDataFilePath(kStore).value());
  static std::filesystem::file_time_type time;
  Platform::CreateFolders(Platform::FolderOf(path));
  std::ofstream(path, std::ios::binary) << contents;
  std::filesystem::last_write_time(path, time -= std::chrono::seconds(1));
}

// Only into the first children of each node: equal names would make a full walk exponential.
void Walk(IVXDataNode& node, int depth) {
  NameList names;
  node.GetValueNames(&names);
  node.GetChildNames(&names);
  const size_t count = depth < kDeepestWalk ? std::min<size_t>(names.size(), 2) : 0;
  for (const std::string& name : std::vector(names.begin(), names.begin() + count)) {
    int number;
    node.GetIntValue(name.c_str(), &number);
    DataNodePtr child;
    if (node.OpenSubNode(name.c_str(), kNodeRead, &child) == kStoreOk) Walk(*child, depth + 1);
  }
}

void Change() {
  StoreStatus status;
  const auto store = CreateDataReaderWriter(kStore, kNodeAllAccess, kXmlKind, &status);
  if (!store) return;
  store->DeleteNode(kStore, "Old", /*allowed=*/true, &status, kVersion, "pro");
  const auto window =
      store->CreateNode(kStore, "Window", kNodeAllAccess, &status, kVersion, "pro", kBranchLevel);
  if (!window || window->SetIntValue("Width", 640) != kStoreOk) return;

  // Another process reads the file anew.
  Install(Platform::ReadWholeFile(GetXMLDataFilePath(kStore).value()).value());
  const auto again = CreateDataReaderWriter(kStore, kNodeRead, kXmlKind, &status)
                         ->OpenNode(kStore, "Window", kNodeRead, &status, kVersion, "pro", kBranchLevel);
  int width = 0;
  Check(again && again->GetIntValue("Width", &width) == kStoreOk && width == 640, "a saved value reads back");
}

}  // namespace

void FuzzOne(std::string_view input) {
  Install(input);
  StoreStatus status;
  const DataNodePtr root = OpenXMLRootNode(kStore, kNodeRead, &status);
  if (!root) return;
  Walk(*root, 0);
  Change();
}
