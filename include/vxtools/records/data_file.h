// The company's data file as a whole: opening and creating it, its byte order, its copies and mirrors.
#pragma once

#include <cstdint>

#include "vxtools/core/file_spec.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/export.h"

// These hand the path to the manager and answer what it does: a VXDBRetCode. Arguments without a name are not
// used. CIdbopen attaches the user, which CI_bopen does not.
VXTOOLS_API int32_t CI_bopen(IDBManager* manager, const GlueFSSpecTag* file, OpenMode mode, int32_t userId);
VXTOOLS_API int32_t CIdbopen(IDBManager* manager, const GlueFSSpecTag* file, void*, int, OpenMode mode,
                             int32_t userId, uint32_t cacheKilobytes);
VXTOOLS_API int32_t CIdbcreate(IDBManager* manager, const GlueFSSpecTag* file, void*, int, OpenMode mode, int,
                               uint32_t cacheKilobytes, uint32_t fileKind, uint32_t userId,
                               uint32_t pageSize);

// Whether that user has the current company file open: on the named computer, or anywhere without a name.
VXTOOLS_API bool CIUserStillAttached(int32_t userId, const char* computerName);

// Whether the current company file holds its numbers in this machine's byte order.
VXTOOLS_API bool IsDataFileNative();

// Copies a file, replacing `to`, and clears the last I/O error. False also for a null or an empty path.
VXTOOLS_API bool DoCopyFile(const GlueFSSpecTag* from, const GlueFSSpecTag* to);

enum DataFileType : int32_t {
  kOtherDataFile = 0,
  kCompanyDataFile = 1,
  kDataFileByExtension = 2,  // A company's if it is named *.VXW.
};

// The last character of the path becomes 'I' for an index and 'M' for data, and the one before it 'A' for a
// company's file: Company.VXW has the mirrors Company.VAM and Company.VAI. A path of one character stays.
VXTOOLS_API void FileNameToMirrorName(const GlueFSSpecTag* from, GlueFSSpecTag* to, bool isIndex,
                                      DataFileType type);
