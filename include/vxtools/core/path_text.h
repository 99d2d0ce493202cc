// Editing a path in place. '\', '/' and ':' all end a folder here.
#pragma once

#include "vxtools/export.h"

// Appends `name`, after a '\' unless `path` is empty or ends a folder already. `path` needs room for both and
// two bytes more; a null one is ignored.
VXTOOLS_API void AddFilenameToPath(char* path, const char* name);

// Cuts the path at its last separator, if it has one.
VXTOOLS_API void RemoveFilenameFromPath(char* path, bool keepSeparator);

// What follows the last separator. One in first position does not count: "\a.txt" is answered whole.
VXTOOLS_API char* GetFilenameFromPath(char* path);
