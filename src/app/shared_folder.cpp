#include "vxtools/app/shared_folder.h"

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/paths.h"

namespace {

constexpr int16_t kErrorMissingText = 210;

Util::TString RequiredName(int16_t entry) {
  Util::TString name = GetVXWinString(kSharedFolderList, entry);
  if (name.IsEmpty())
    ErrorHandler(kModuleUtilities, VX_HERE, kErrorMissingText, entry, kAbortOperation, kShowError);
  return name;
}

// A path that was cut would name another file.
void StoreWhole(char* out, std::string_view path) {
  if (!Util::CopyText(out, CSharedInfo::kPathSize, path)) *out = '\0';
}

}  // namespace

CSharedInfo::CSharedInfo() { GetSharedDir(m_dirPath, nullptr); }

CSharedInfo::CSharedInfo(int16_t fileIndex, const GlueFSSpecTag* companyFile) {
  GetSharedDir(m_dirPath, companyFile);
  const Util::TString name = RequiredName(fileIndex);
  if (*m_dirPath && !name.IsEmpty()) StoreWhole(m_filePath, Util::TString(m_dirPath) + name);
}

CSharedInfo::CSharedInfo(const char* fileName, const GlueFSSpecTag* companyFile) {
  GetSharedDir(m_dirPath, companyFile);
  if (*m_dirPath && fileName) StoreWhole(m_filePath, Util::TString(m_dirPath) + fileName);
}

CSharedInfo::~CSharedInfo() = default;

GlueFSSpecTag* CSharedInfo::GetFSSpec() {
  GlueMakeFSSpec(0, 0, m_filePath, &m_spec);
  return &m_spec;
}

void CSharedInfo::GetSharedDir(char* out, const GlueFSSpecTag* companyFile) {
  const PathParts company = GlueSplit((companyFile ? companyFile : GetVXCurDataFSSpec())->name);
  const Util::TString folder = RequiredName(SharedFolderTexts::kFolder);
  StoreWhole(out, folder.IsEmpty() ? "" : GlueMerge({company.drive, company.dir, folder.c_str()}));
}
