#include "vxplatform/module.h"

#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "vxplatform/code_page.h"
#include "vxplatform/errors.h"

namespace Platform {

class Module {
 public:
  using Id = std::variant<uintptr_t, std::string>;

  static Id IdOf(const char* name) {
    return IS_INTRESOURCE(name) ? Id(reinterpret_cast<uintptr_t>(name)) : Id(ToUpper(name));
  }

  std::string name;
  std::map<std::pair<Id, Id>, std::string> resources;  // By name and type.
};

namespace {

struct Modules {
  std::mutex mutex;
  std::map<HMODULE, std::unique_ptr<Module>> live;
};

Modules& AllModules() {
  static auto& modules = *new Modules;  // Destructors of statics still load texts.
  return modules;
}

}  // namespace

HMODULE CreateModule(std::string_view name) {
  auto module = std::make_unique<Module>();
  module->name = name;
  const HMODULE handle = module.get();
  const std::scoped_lock lock(AllModules().mutex);
  AllModules().live.emplace(handle, std::move(module));
  return handle;
}

bool DestroyModule(HMODULE module) {
  const std::scoped_lock lock(AllModules().mutex);
  return AllModules().live.erase(module) != 0;
}

std::string ModuleName(HMODULE module) {
  const std::scoped_lock lock(AllModules().mutex);
  return AllModules().live.contains(module) ? module->name : std::string();
}

void AddResource(HMODULE module, const char* name, const char* type, std::string_view bytes) {
  const std::scoped_lock lock(AllModules().mutex);
  if (AllModules().live.contains(module)) module->resources[{Module::IdOf(name), Module::IdOf(type)}] = bytes;
}

std::span<const BYTE> FindResource(HMODULE module, const char* name, const char* type) {
  const std::scoped_lock lock(AllModules().mutex);
  if (!AllModules().live.contains(module)) {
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

}  // namespace Platform
