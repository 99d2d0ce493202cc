// What every part of the library may need to know about the life of the module.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// The application sets this as soon as its own code runs. Until then the folders are not settled, so asking
// for an ini file or taking a lock counts as a broken assumption.
VXTOOLS_API extern bool _InAppCode;
VXTOOLS_API void SetInAppCode(bool inApp);
inline bool InAppCode() { return _InAppCode; }

// Set when the library is being unloaded. From then on large caches leave their memory to the process.
VXTOOLS_API bool IsToolsExiting();
VXTOOLS_API void SetToolsExiting(bool exiting);

// The library's own module, which holds its forms and other resources. The module object sets it while the
// library is being loaded.
VXTOOLS_API HINSTANCE GetToolsHInstance();
VXTOOLS_API void SetToolsHInstance(HINSTANCE module);

// The application calls these at start-up and shutdown. They have nothing to do.
VXTOOLS_API void ToolsInitModule();
VXTOOLS_API void ToolsTermModule();
VXTOOLS_API void ToolsInitEdList();
