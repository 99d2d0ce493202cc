#include "vxtools/app/resource_libraries.h"

#include <algorithm>
#include <utility>

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/file_io.h"
#include "vxtools/files/paths.h"
#include "vxtools/files/progress_hooks.h"
#include "vxtools/files/resource_files.h"

namespace {

// Both by id.

constinit MultiExternalResLoader loader;

class ListRelease final : CNotify<CNotifyUtilTermMod> {
  void OnNotify(const CNotifyUtilTermMod*) override { loader = {}; }
};

ListRelease listRelease;

}  // namespace

HINSTANCE MultiExternalResLoader::Library::Open() {
  if (!module) {
    GlueFSSpecTag spec;
    GlueMakeStartupFSSpec(fileName.c_str(), &spec);
    if (GlueExists(&spec)) module = GlueOpenResourceFile(&spec);
  }
  if (module) {
    ++users;
    return module;
  }
  if (id != kNoId) WarnMsgO(nullptr, VX_HERE, GetVXWinInstance(), kMissingLibraryList, id, /*alsoLog=*/false);
  return nullptr;
}

void MultiExternalResLoader::Library::Close() {
  if (users > 0 && --users == 0) GlueCloseResourceFile(std::exchange(module, nullptr));
}

HINSTANCE MultiExternalResLoader::Load(int16_t id) {
  if (id == kNoId) return nullptr;
  const Util::TString fileName = GetVXWinString(kFileNameList, id);
  const auto found = std::ranges::find_if(
      m_libraries, [&](const Library& library) { return library.id == id || fileName == library.fileName; });
  Library& library = found != m_libraries.end() ? *found : m_libraries.emplace_back(fileName.c_str());
  library.id = id;
  return library.Open();
}

HINSTANCE MultiExternalResLoader::Load(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  const auto found = std::ranges::find(m_libraries, fileName, &Library::fileName);
  return (found != m_libraries.end() ? *found : m_libraries.emplace_back(fileName)).Open();
}

void MultiExternalResLoader::Unload(int16_t id) {
  if (id == kNoId) return;
  const auto found = std::ranges::find(m_libraries, id, &Library::id);
  if (found != m_libraries.end()) found->Close();
}

void MultiExternalResLoader::Unload(const char* fileName) {
  if (!fileName) return;
  const auto found = std::ranges::find(m_libraries, fileName, &Library::fileName);
  if (found != m_libraries.end()) found->Close();
}

MultiExternalResLoader* VXGetMultiLoader() { return &loader; }

ExternalResourceLoader::~ExternalResourceLoader() = default;

HINSTANCE ExternalResourceLoader::Load() {
  return m_fileName.empty() ? loader.Load(m_id) : loader.Load(m_fileName.c_str());
}

void ExternalResourceLoader::Unload() {
  m_fileName.empty() ? loader.Unload(m_id) : loader.Unload(m_fileName.c_str());
}
