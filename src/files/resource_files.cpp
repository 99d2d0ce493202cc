/*
 * Loads a module by the name in a file spec and frees it again; each attempt to load sets the last
 * I/O error, with ERROR_SUCCESS on success.
 */
#include "vxtools/files/resource_files.h"

#include "files/file_access.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/module.h"
#include "vxtools/core/net_errors.h"

HINSTANCE GlueOpenResourceFile(const GlueFSSpecTag* spec) {
  const HINSTANCE module = LoadLibraryA(ResolvedName(*spec).c_str());
  VXSetLastIOError(module ? ERROR_SUCCESS : GetLastError());
  return module;
}

void GlueCloseResourceFile(HINSTANCE module) {
  if (VX_VERIFY_AS(module, "hInst != 0")) Platform::DestroyModule(module);
}
