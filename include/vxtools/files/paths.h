// File specifications, and the splitting and joining of names. All of it is work on text: no file is touched.
//
// Both '/' and '\' separate; a separator that these functions add is '\'. A name that neither starts with a
// separator nor holds a colon is relative. A path that does not fit a specification leaves its name empty,
// since a cut one would name another file.
#pragma once

#include <cstdint>
#include <string>

#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

VXTOOLS_API void GlueMakeFSSpec(int16_t volumeRef, int32_t directoryId, const char* name,
                                GlueFSSpecTag* spec);
// A relative `name` is put in the start-up folder, or in the folder of the open company file.
VXTOOLS_API void GlueMakeStartupFSSpec(const char* name, GlueFSSpecTag* spec);
VXTOOLS_API void GlueMakeDataFileFSSpec(const char* name, GlueFSSpecTag* spec);
// `folder` must end with its separator.
VXTOOLS_API void GlueMakeWDFSSpec(const char* folder, const char* name, GlueFSSpecTag* spec);

// A bare path, as the preferences store it.
struct WinDDFTag {
  char path[390];
};

VXTOOLS_API void GlueFSSpecFromDDF(GlueFSSpecTag* spec, const WinDDFTag* ddf);
VXTOOLS_API void DDFFromFSSpec(WinDDFTag* ddf, const GlueFSSpecTag* spec);
VXTOOLS_API void WinDDFFromWorkingDir(WinDDFTag* ddf, const char* dir);

enum GlueFSSpecDescription : int { kSpecIsFile = 0, kSpecIsFolder = 1 };

// The name, with a final separator for a folder, in a block that the caller frees through the memory manager.
// Null when there is no memory.
VXTOOLS_API char* GlueFSSpecToFullPathName(const GlueFSSpecTag* spec, GlueFSSpecDescription description);

// Changes the extension, if there is one, to "VXA".
VXTOOLS_API void GlueFSSpecToVXA(GlueFSSpecTag* spec);

// Whether the names are equal but for case and for which separator each uses.
VXTOOLS_API bool GlueAreSameFile(const GlueFSSpecTag* a, const GlueFSSpecTag* b);

// The parts of a full path. Joined as they stand, they give it back.
struct PathParts {
  std::string drive;  // "C:", "\\server\share", or nothing.
  std::string dir;    // With its separators at both ends.
  std::string name;
  std::string ext;  // From the last dot.
};

// The room that each output of GlueSplit needs. A full path that would not fit has no parts.
inline constexpr int kPathPartSize = 512;

// Makes `path` absolute, against the working folder, and splits it. Any output may be null.
VXTOOLS_API PathParts GlueSplit(const char* path);
VXTOOLS_API void GlueSplit(const char* path, char* drive, char* dir, char* name, char* ext);
VXTOOLS_API void GlueSplitIntoPathAndFilename(const char* path, char* folder, char* file);

// Joins the parts that are given, with exactly one separator before the name and one dot before the
// extension. `out` needs room for them all and three bytes more.
VXTOOLS_API std::string GlueMerge(const PathParts& parts);
VXTOOLS_API void GlueMerge(char* out, const char* drive, const char* dir, const char* name, const char* ext);

// Joins folder and file. Unlike the functions above, the first cuts a result that is too long to `size` bytes
// with its NUL; the second, like the others that fill a specification, leaves its name empty. With a null
// argument nothing is written.
VXTOOLS_API void GlueMergePathAndFilename(char* out, int size, const char* folder, const char* file);
VXTOOLS_API void GlueMergePathAndFilename(GlueFSSpecTag* spec, const char* folder, const char* file);

// "C:\" or "\\server\share\"; empty for any other name. `out` needs the room of a specification's name.
VXTOOLS_API void GetRootPathName(char* out, const GlueFSSpecTag* spec);

// What a message calls the file's disk: "C:", "\\server\share", or the host's text for "this disk". At most
// `size` bytes are written, and there must be room for three.
VXTOOLS_API void VolNameFromFSSpec(char* out, int16_t size, const GlueFSSpecTag* spec);
