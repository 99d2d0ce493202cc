#include "vxplatform/module.h"

#include <map>
#include <memory>

#include "fields.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/mutex.h"
#include "vxplatform/text/code_page.h"

namespace Platform {

class Module {
 public:
  using Id = std::string;  // A name in upper case, or '#' and a number.

  static Id IdOf(const char* name) {
    return IS_INTRESOURCE(name) ? '#' + std::to_string(reinterpret_cast<uintptr_t>(name)) : ToUpper(name);
  }

  std::string name;
  std::map<std::pair<Id, Id>, std::string> resources;  // By name and type.
};

namespace {

struct Modules {
  Mutex mutex;
  std::map<HMODULE, std::unique_ptr<Module>> live VX_GUARDED_BY(mutex);
};

Modules& AllModules() {
  static auto& modules = *new Modules;  // Destructors of statics still load texts.
  return modules;
}

// A resource file is a run of fields: the signature, then the name, type
// and data of every resource, then an empty field.
constexpr std::string_view kSignature = "VXRESOURCES 1";

bool ReadResources(std::string_view file, Module& module) {
  if (TakeField(file) != kSignature) return false;
  for (;;) {
    const auto name = TakeField(file);
    if (!name || name->empty()) return name.has_value();
    const auto type = TakeField(file), data = TakeField(file);
    if (!type || !data) return false;
    module.resources[{*name, *type}] = *data;
  }
}

}  // namespace

HMODULE CreateModule(std::string_view name) {
  auto module = std::make_unique<Module>();
  module->name = name;
  const HMODULE handle = module.get();
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  modules.live.emplace(handle, std::move(module));
  return handle;
}

bool DestroyModule(HMODULE module) {
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  return modules.live.erase(module) != 0;
}

std::string ModuleName(HMODULE module) {
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  return modules.live.contains(module) ? module->name : std::string();
}

void AddResource(HMODULE module, const char* name, const char* type, std::string_view bytes) {
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  if (modules.live.contains(module)) module->resources[{Module::IdOf(name), Module::IdOf(type)}] = bytes;
}

std::span<const BYTE> FindResource(HMODULE module, const char* name, const char* type) {
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  if (!modules.live.contains(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return {};
  }
  const auto found = module->resources.find({Module::IdOf(name), Module::IdOf(type)});
  if (found == module->resources.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return {};
  }
  return {reinterpret_cast<const BYTE*>(found->second.data()), found->second.size()};
}

bool SaveModule(HMODULE module, const char* path) {
  Modules& modules = AllModules();
  const MutexLock lock(modules.mutex);
  if (!modules.live.contains(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return false;
  }
  std::string file;
  PutField(file, kSignature);
  for (const auto& [id, data] : module->resources) {
    for (const std::string* field : {&id.first, &id.second, &data}) PutField(file, *field);
  }
  PutField(file, "");
  return ReplaceFileContents(path, file);
}

}  // namespace Platform

HMODULE LoadLibraryA(const char* path) {
  const auto file = Platform::ReadWholeFile(path);
  if (!file) return nullptr;
  const HMODULE module = Platform::CreateModule(path);
  if (Platform::ReadResources(*file, *module)) return module;
  Platform::DestroyModule(module);
  SetLastError(ERROR_BAD_FORMAT);
  return nullptr;
}
