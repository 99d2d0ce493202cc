#include "vxhost/named_queries.h"

#include <map>

namespace {

std::map<std::string, Host::NamedQueryMaker, std::less<>>& Makers() {
  static std::map<std::string, Host::NamedQueryMaker, std::less<>> makers;
  return makers;
}

}  // namespace

void Host::DefineNamedQuery(const std::string& name, NamedQueryMaker maker) {
  Makers()[name] = std::move(maker);
}

std::unique_ptr<DQE::IDBDynamicCannedQuery> DQE::DQEFactory::GetDQECannedObject(
    DBMgr::DMTransaction* transaction, const Util::TString& name) {
  const auto found = Makers().find(name.c_str());
  return found == Makers().end() ? nullptr : found->second(transaction);
}
