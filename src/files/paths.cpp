/*
 * Builds, splits and joins Windows paths held in the fixed-size name of a GlueFSSpecTag or in
 * plain char buffers. Whatever stores a path in a spec goes through StoreWhole, which leaves the
 * name empty when the path does not fit. GlueSplit expands a path and cuts it into four parts,
 * GlueMerge joins such parts again, and the char pointer versions wrap those that use std::string.
 * A char pointer that comes without a size is filled by StoreUnsized, so its caller has to bring
 * enough room.
 */
#include "vxtools/files/paths.h"

#include <algorithm>
#include <cstring>

#include "core/text_or_empty.h"
#include "files/file_access.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

using Platform::IsSeparator;

constexpr std::string_view kSeparators = "/\\";
constexpr char kSeparator = '\\';
constexpr size_t kDriveLength = 2;  // "C:"

bool StartsWithSeparator(std::string_view text) { return !text.empty() && IsSeparator(text.front()); }
bool EndsWithSeparator(std::string_view text) { return !text.empty() && IsSeparator(text.back()); }
bool IsOnShare(std::string_view path) { return path.starts_with("\\\\"); }

// Only a relative name gets the folder in front; one that starts with a separator or holds a colon
// is kept. No separator is added, so the folder has to end with one.
std::string InFolder(std::string_view folder, std::string_view name) {
  const bool isRelative = !StartsWithSeparator(name) && name.find(':') == name.npos;
  return std::string(isRelative ? folder : "").append(name);
}

// The length of "\\server\share".
size_t ShareLength(std::string_view path) {
  // The search starts behind the two leading separators. For "\\server\share\dir" it stops at 8
  // and then at 14; a missing separator gives npos, which min turns into the whole length.
  const size_t afterServer = std::min(path.find_first_of(kSeparators, 2), path.size());
  return std::min(path.find_first_of(kSeparators, afterServer + 1), path.size());
}

// Where the extension of the last name starts; the length when it has none.
size_t ExtensionStart(std::string_view path) {
  // Looking for separators too keeps dots in folder names out: "a.b\c" has no extension, while
  // "c.tar.gz" has ".gz".
  const size_t last = path.find_last_of("./\\");
  return last != path.npos && path[last] == '.' ? last : path.size();
}

// With a separator between them unless the folder ends with one.
std::string FolderAndFile(std::string_view folder, std::string_view file) {
  std::string path(folder);
  if (!path.empty() && !EndsWithSeparator(path)) path += kSeparator;
  return path.append(file);
}

// A path cut short could name another file, so one that does not fit leaves an empty string.
template <size_t Size>
void StoreWhole(char (&out)[Size], std::string_view path) {
  if (!Util::CopyText(out, path)) out[0] = '\0';
}

// For the outputs whose room the header states.
void StoreUnsized(char* out, std::string_view text) {
  // The size passed is what the text needs, not the room the buffer has. A null output is skipped,
  // so callers of GlueSplit can leave out parts.
  if (out) Util::CopyText(out, text.size() + 1, text);
}

}  // namespace

std::string ResolvedName(const GlueFSSpecTag& spec) { return InFolder(GetStartupDir(), spec.name); }

void GlueMakeFSSpec(int16_t volumeRef, int32_t directoryId, const char* name, GlueFSSpecTag* spec) {
  spec->volumeRef = volumeRef;
  spec->directoryId = directoryId;
  StoreWhole(spec->name, TextOrEmpty(name));
}

void GlueMakeStartupFSSpec(const char* name, GlueFSSpecTag* spec) {
  GlueMakeFSSpec(0, 0, InFolder(GetStartupDir(), TextOrEmpty(name)).c_str(), spec);
}

void GlueMakeDataFileFSSpec(const char* name, GlueFSSpecTag* spec) {
  // The dir part runs up to and including the last separator, which is what InFolder needs.
  const PathParts company = GlueSplit(GetVXCurDataFSSpec()->name);
  GlueMakeFSSpec(0, 0, InFolder(company.drive + company.dir, TextOrEmpty(name)).c_str(), spec);
}

// Joins the texts as they are, so the folder has to bring its final separator.
void GlueMakeWDFSSpec(const char* folder, const char* name, GlueFSSpecTag* spec) {
  GlueMakeFSSpec(0, 0, std::string(TextOrEmpty(folder)).append(TextOrEmpty(name)).c_str(), spec);
}

void GlueFSSpecFromDDF(GlueFSSpecTag* spec, const WinDDFTag* ddf) {
  // strnlen stops at the end of the array even when the path fills it without a terminator.
  StoreWhole(spec->name, {ddf->path, strnlen(ddf->path, sizeof ddf->path)});
}

void DDFFromFSSpec(WinDDFTag* ddf, const GlueFSSpecTag* spec) { WinDDFFromWorkingDir(ddf, spec->name); }

void WinDDFFromWorkingDir(WinDDFTag* ddf, const char* dir) {
  if (!VX_VERIFY_AS(ddf, "pDDF") || !VX_VERIFY(dir)) return;
  *ddf = {};
  StoreWhole(ddf->path, dir);
}

// The caller owns the block, which comes from the memory manager. The name is copied as stored,
// without being expanded.
char* GlueFSSpecToFullPathName(const GlueFSSpecTag* spec, GlueFSSpecDescription description) {
  std::string path = spec->name;
  if (description == kSpecIsFolder) path += kSeparator;
  auto* block = static_cast<char*>(Util::GetMemoryManager().Allocate(path.size() + 1));
  StoreUnsized(block, path);
  return block;
}

void GlueFSSpecToVXA(GlueFSSpecTag* spec) {
  const std::string name = spec->name;
  const size_t extension = ExtensionStart(name);
  if (extension < name.size()) StoreWhole(spec->name, name.substr(0, extension) + ".VXA");
}

bool GlueAreSameFile(const GlueFSSpecTag* a, const GlueFSSpecTag* b) {
  // Either separator names the same folder.
  return Platform::EqualIgnoringCase(Platform::NativePath(a->name), Platform::NativePath(b->name));
}

PathParts GlueSplit(const char* path) {
  if (TextOrEmpty(path).empty()) return {};
  const std::string full = Platform::FullPath(path);
  // With the whole path below kPathPartSize, each part fits a buffer of that size, terminator
  // included.
  if (full.size() >= kPathPartSize) return {};

  const size_t dir = IsOnShare(full)                      ? ShareLength(full)
                     : Platform::IsDriveOrShareName(full) ? kDriveLength
                                                          : 0;
  // Without a separator npos + 1 wraps to 0. The lower bound keeps the name from starting inside a
  // share: in "\\server\share" the last separator is at 8, but the name starts at 14.
  const size_t name = std::max(full.find_last_of(kSeparators) + 1, dir);
  const size_t ext = std::max(ExtensionStart(full), name);
  const size_t nameEnd = name < full.size() ? ext : name;
  // "C:\data\a.vxw" has dir 2, name 8 and nameEnd 9, which gives "C:", "\data\", "a" and ".vxw".
  return {full.substr(0, dir), full.substr(dir, name - dir), full.substr(name, nameEnd - name),
          full.substr(nameEnd)};
}

void GlueSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  const PathParts parts = GlueSplit(path);
  StoreUnsized(drive, parts.drive);
  StoreUnsized(dir, parts.dir);
  StoreUnsized(name, parts.name);
  StoreUnsized(ext, parts.ext);
}

void GlueSplitIntoPathAndFilename(const char* path, char* folder, char* file) {
  const PathParts parts = GlueSplit(path);
  StoreUnsized(folder, parts.drive + parts.dir);
  StoreUnsized(file, parts.name + parts.ext);
}

std::string GlueMerge(const PathParts& parts) {
  std::string path = parts.drive;
  // The flag serves as the start offset, 0 or 1, so a separator present on both sides is written
  // once.
  path.append(parts.dir, EndsWithSeparator(path) && StartsWithSeparator(parts.dir));
  if (!parts.name.empty()) {
    // No separator goes after a colon, since "C:a" and "C:\a" are different paths.
    if (!path.empty() && !path.ends_with(':') && !EndsWithSeparator(path)) path += kSeparator;
    path.append(parts.name, StartsWithSeparator(parts.name));
  }
  if (!parts.ext.empty()) {
    if (!path.empty() && !path.ends_with('.')) path += '.';
    path.append(parts.ext, parts.ext.starts_with('.'));
  }
  return path;
}

void GlueMerge(char* out, const char* drive, const char* dir, const char* name, const char* ext) {
  const auto own = [](const char* part) { return std::string(TextOrEmpty(part)); };
  // The merged string is complete before out is written, so out may be one of the input buffers.
  StoreUnsized(out, GlueMerge({own(drive), own(dir), own(name), own(ext)}));
}

void GlueMergePathAndFilename(char* out, int size, const char* folder, const char* file) {
  if (!out || !folder || !file || size <= 0) return;
  Util::CopyText(out, static_cast<size_t>(size), FolderAndFile(folder, file));
}

void GlueMergePathAndFilename(GlueFSSpecTag* spec, const char* folder, const char* file) {
  if (spec && folder && file) StoreWhole(spec->name, FolderAndFile(folder, file));
}

// "C:\x" gives "C:\" and "\\server\share\x" gives "\\server\share\", while other names give an
// empty text.
void GetRootPathName(char* out, const GlueFSSpecTag* spec) {
  const std::string name = spec->name;
  if (name.size() >= kDriveLength && name[1] == ':') {
    StoreUnsized(out, name.substr(0, kDriveLength) + kSeparator);
  } else {
    StoreUnsized(out, IsOnShare(name) ? name.substr(0, ShareLength(name) + 1) : "");
  }
}

void VolNameFromFSSpec(char* out, int16_t size, const GlueFSSpecTag* spec) {
  // Three characters are the least that hold "C:" and its terminator.
  if (!VX_VERIFY_AS(out, "pVolName") || !VX_VERIFY_AS(size >= 3, "bufSize >= 3")) return;
  const std::string_view name = spec->name;
  if (name.find(':') != name.npos) {
    Util::CopyText(out, size, name.substr(0, kDriveLength));
  } else if (IsOnShare(name)) {
    Util::CopyText(out, size, name.substr(0, ShareLength(name)));
  } else {
    Util::CopyText(out, size, GetVXWinString(kVolumeList, VolumeTexts::kThisDisk));
  }
}
