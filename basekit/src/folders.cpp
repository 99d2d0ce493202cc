#include "vxbasekit/folders.h"

#include <algorithm>
#include <atomic>

#include "vxplatform/files/file_system.h"

namespace Util {
namespace {

constexpr std::string_view kRunningProduct = "Sorrelmark 2019";

struct Folder {
  FolderId id;
  RootId root;
  const char* directory;
  bool madeOnDemand;
};

constexpr Folder kFolders[] = {
    {kDataFolder, RootId::kCommonData, "%stratumver%", true},
    {kUserFolder, RootId::kUserData, "%stratumver%", false},
    {kDebugFolder, RootId::kCommonData, "Debug", false},
    {kLogFolder, RootId::kUserData, "Logs/%stratumver%", true},
};

constinit std::atomic<ReleaseMode> releaseMode = ReleaseMode::kRelease;

const Folder* FindFolder(FolderId id) {
  const Folder* found = std::ranges::find(kFolders, id, &Folder::id);
  return found == std::end(kFolders) ? nullptr : found;
}

TString TemplateOf(const Folder& folder, ReleaseMode mode) {
  return TString(mode == ReleaseMode::kDevelopment ? "Development/" : "") + folder.directory;
}

}  // namespace

TString GetSystemDirectoryPath(RootId root) {
  std::string path = Platform::KnownFolderPath(root);
  path.pop_back();
  return path;
}

TString ReDirectFile::GetDirectoryFromId(FolderId id) {
  const Folder* folder = FindFolder(id);
  if (!folder) return {};
  TString directory = TemplateOf(*folder, releaseMode);
  const std::string_view placeholder = kProductPlaceholder;
  if (const size_t at = FindString(directory, placeholder); at != kNotFound) {
    directory.Replace(at, placeholder.size(), kRunningProduct);
  }
  TString path = TString(Platform::KnownFolderPath(folder->root)) + directory + "/";
  if (folder->madeOnDemand) Platform::CreateFolders(path, Platform::Privacy::kPrivate);
  return path;
}

Status ReDirectFile::GetRootIDAndDirectoryFromId(ReleaseMode mode, FolderId id, RootId& root,
                                                 TString& directory) {
  const Folder* folder = FindFolder(id);
  if (!folder) return Status::GetInvalidArg();
  root = folder->root;
  directory = TemplateOf(*folder, mode);
  return Status::GetSucceeded();
}

void ReDirectFile::AddSlashToEndOfString(TString& path) {
  if (!path.IsEmpty() && !Platform::IsSeparator(path.View().back())) path += '/';
}

ReleaseMode ReDirectFile::GetReleaseMode() { return releaseMode; }

void ReDirectFile::SetReleaseMode(ReleaseMode mode) { releaseMode = mode; }

}  // namespace Util
