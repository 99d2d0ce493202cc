#include <unordered_map>

#include "vxtools/lists/imports/entrybase_criteria.h"

namespace {

// Never destroyed: a form may be deleted by a static destructor.
std::unordered_map<const TCritEditTag*, Util::TString>& Contexts() {
  static auto* contexts = new std::unordered_map<const TCritEditTag*, Util::TString>;
  return *contexts;
}

}  // namespace

void CTCritEditHelper::SetContext(const TCritEditTag* form, std::string_view context) {
  Contexts()[form] = context;
}

Util::TString CTCritEditHelper::GetContext(const TCritEditTag* form) {
  const auto found = Contexts().find(form);
  return found == Contexts().end() ? Util::TString() : found->second;
}

void CTCritEditHelper::RemoveContext(const TCritEditTag* form) { Contexts().erase(form); }
