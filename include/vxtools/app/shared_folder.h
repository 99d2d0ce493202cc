// The folder beside a company file in which its users share further files. Only names are worked out: nothing
// is opened or made.
#pragma once

#include <cstdint>

#include "vxtools/core/file_spec.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/export.h"

// kSharedFolderList is the host's string list that names the folder, with its final separator, and then the
// standard files.

// A null `companyFile` is the open one. A path that does not fit is empty. So is one whose entry the list
// lacks, and that is also shown as an error.
class VXTOOLS_API CSharedInfo {
 public:
  static constexpr int kPathSize = 262;
  using Path = char[kPathSize];

  // The folder alone.
  CSharedInfo();
  CSharedInfo(int16_t fileIndex, const GlueFSSpecTag* companyFile);
  CSharedInfo(const char* fileName, const GlueFSSpecTag* companyFile);

  CSharedInfo(const CSharedInfo&) = default;
  CSharedInfo& operator=(const CSharedInfo&) = default;
  virtual ~CSharedInfo();

  const Path& GetDirPath() const { return m_dirPath; }
  const Path& GetFilePath() const { return m_filePath; }
  // The file path as a specification, which is the object's.
  GlueFSSpecTag* GetFSSpec();

 protected:
  // `out` needs room for kPathSize bytes.
  static void GetSharedDir(char* out, const GlueFSSpecTag* companyFile);

 private:
  GlueFSSpecTag m_spec;
  Path m_dirPath = {};
  Path m_filePath = {};
};
