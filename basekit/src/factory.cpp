#include "vxbasekit/factory.h"

#include <string>
#include <vector>

#include "vxplatform/text/code_page.h"

namespace Util {
namespace {

struct Registration {
  const FactoryRegistrar* registrar;
  std::string name;
  std::string library;
  Factory* factory;
};

// Newest first.
std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

}  // namespace

FactoryRegistrar::FactoryRegistrar(std::string_view name, std::string_view library, Factory& factory) {
  Registrations().insert(Registrations().begin(), {this, std::string(name), std::string(library), &factory});
}

FactoryRegistrar::~FactoryRegistrar() {
  std::erase_if(Registrations(), [this](const Registration& entry) { return entry.registrar == this; });
}

Factory* FactoryRegistrar::GetFactory(std::string_view name, std::string_view library) {
  for (const Registration& entry : Registrations()) {
    if (entry.name == name && Platform::EqualIgnoringCase(entry.library, library)) return entry.factory;
  }
  return nullptr;
}

}  // namespace Util
