// Modules: named collections of resources. A module holds data only, never code. Any thread may call these.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// A resource's name and its type are each either a text, whose case is ignored, or a number in this disguise.
inline char* MAKEINTRESOURCEA(int number) {
  return reinterpret_cast<char*>(uintptr_t{static_cast<WORD>(number)});
}
inline bool IS_INTRESOURCE(const char* name) { return reinterpret_cast<uintptr_t>(name) >> 16 == 0; }

// A new module with the resources of a file that Platform::SaveModule wrote. Null, with the last error set,
// when the file cannot be read or is not whole.
VXPLATFORM_API HMODULE LoadLibraryA(const char* path);

namespace Platform {

// Makes an empty module. It lives until DestroyModule, or as long as the process.
VXPLATFORM_API HMODULE CreateModule(std::string_view name);

// False when `module` is not a live module.
VXPLATFORM_API bool DestroyModule(HMODULE module);

// Empty when `module` is not a live module.
VXPLATFORM_API std::string ModuleName(HMODULE module);

// Copies `bytes` into the module, in place of any resource of that name and type.
VXPLATFORM_API void AddResource(HMODULE module, const char* name, const char* type, std::string_view bytes);

// A resource's bytes, valid until it is replaced or its module destroyed. When the module is not live or has
// no such resource, the span's data() is null and the last error says which.
VXPLATFORM_API std::span<const BYTE> FindResource(HMODULE module, const char* name, const char* type);

// Writes the module's resources as a resource file.
VXPLATFORM_API bool SaveModule(HMODULE module, const char* path);

}  // namespace Platform
