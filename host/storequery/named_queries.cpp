#include "vxhost/named_queries.h"

#include <algorithm>
#include <map>
#include <vector>

#include "storequery/result_set.h"

namespace Storequery {
namespace {

// Every parameter must be given a value, which is bound as a text.
struct StoredStatement {
  const char* name;
  const char* sql;
  std::vector<std::string_view> parameters;
  std::vector<FieldType> columns;
};

const std::vector<StoredStatement>& StoredStatements() {
  static const std::vector<StoredStatement> statements = {
      {"StorePerformanceData",
       "INSERT INTO performance_records VALUES(NULL, ?, ?, ?, ?, ?, ?, ?, ?)",
       {"Param_event_name", "Param_username", "Param_cpu_id", "Param_vx_version", "Param_event_time",
        "Param_host_time", "Param_system_duration", "Param_elapsed_duration"}},
      {"StoreMessage",
       "INSERT INTO performance_records VALUES(NULL, ?, ?, ?, ?, ?, ?, NULL, NULL)",
       {"Param_event_name", "Param_username", "Param_cpu_id", "Param_vx_version", "Param_event_time",
        "Param_host_time"}},
  };
  return statements;
}

class StoredQuery final : public DQE::IDBDynamicCannedQuery, public Execution {
 public:
  explicit StoredQuery(const StoredStatement& statement)
      : m_statement(statement), m_values(statement.parameters.size()) {}

  Util::Status SetActualParameter(const Util::TString& name, const Util::TString& value) override {
    const auto& parameters = m_statement.parameters;
    const auto found = std::ranges::find(parameters, name.View());
    if (found == parameters.end()) return Util::Status::GetInvalidArg();
    m_values[found - parameters.begin()] = std::string(value.View());
    return Util::Status::GetSucceeded();
  }

  Util::Status ExecuteQuery() override {
    if (std::ranges::count(m_values, Value()) > 0) {
      return Util::Status(Util::Status::kNotInitialized, "A parameter has no value");
    }
    return Run(m_statement.sql, m_values, m_statement.columns);
  }

 private:
  const StoredStatement& m_statement;
  std::vector<Value> m_values;
};

using Makers = std::map<std::string, Host::NamedQueryMaker, std::less<>>;

Makers& MakersByName() {
  static Makers makers = [] {
    Makers builtIn;
    for (const StoredStatement& statement : StoredStatements()) {
      builtIn[statement.name] = [&](DBMgr::DMTransaction*) {
        return std::make_unique<StoredQuery>(statement);
      };
    }
    return builtIn;
  }();
  return makers;
}

}  // namespace
}  // namespace Storequery

void Host::DefineNamedQuery(const std::string& name, NamedQueryMaker maker) {
  Storequery::MakersByName()[name] = std::move(maker);
}

std::unique_ptr<DQE::IDBDynamicCannedQuery> DQE::DQEFactory::GetDQECannedObject(
    DBMgr::DMTransaction* transaction, const Util::TString& name) {
  const Storequery::Makers& makers = Storequery::MakersByName();
  const auto found = makers.find(name.View());
  return found == makers.end() ? nullptr : found->second(transaction);
}
