/*
 * Answers queries that are asked for by name. One map leads from a name to a maker: the stored
 * statements fill it on first use, and DefineNamedQuery adds to it or replaces an entry.
 * GetDQECannedObject calls the maker for a new query object. For a stored statement the caller
 * then sets each parameter and executes; the SQL text stays fixed, and the values reach it as
 * bound parameters.
 */
#include "vxhost/named_queries.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "namebase/list_store.h"
#include "storequery/criteria.h"
#include "storequery/result_set.h"
#include "vxtools/records/imports/names.h"

namespace Storequery {
namespace {

using namespace VxEnumerations;

struct Parameter {
  enum Form { kPlain, kBetweenPercentSigns };

  // The constructor is implicit so that the statements can list plain names as strings. The name
  // is kept as a view, so its text must outlive the parameter, as a literal does.
  Parameter(const char* parameterName, Form valueForm = kPlain) : name(parameterName), form(valueForm) {}

  // The text to bind. Nothing for a value that is not of the form.
  std::optional<std::string_view> Read(std::string_view value) const {
    if (form == kPlain) return value;
    // The length is tested because a lone "%" both starts and ends with the sign. "%ab%" gives
    // "ab" and "%%" gives the empty text, while "%" and "ab%" are refused.
    if (value.size() < 2 || !value.starts_with('%') || !value.ends_with('%')) return std::nullopt;
    return value.substr(1, value.size() - 2);
  }

  std::string_view name;
  Form form;
};

// Every parameter must be given a value, which is bound as a text.
struct StoredStatement {
  const char* name;
  std::string sql;
  // They stand in the order of the statement's question marks: the first is bound to ?1, the
  // second to ?2.
  std::vector<Parameter> parameters;
  std::vector<FieldType> columns;
};

// The numbers of the elements that have a text in one of some custom fields, whose positions come with a
// blank on either side. A field that holds nothing has no row, yet it contains the empty text.
StoredStatement CustomFieldSearch(const char* name, EdListTypeType list, int fieldCount,
                                  std::optional<int32_t> type = {}) {
  // The type limits both halves of the UNION, or an empty search for vendors would also find
  // customers. With the positions " 0 12 " the field at offset 12 is searched, but not those at 1
  // and 2, because the blanks are part of what is looked for. The second half answers an empty
  // text, provided that one of the positions is below fieldCount. UNION gives an element once,
  // however many of its fields match.
  const std::string ofType = type ? fmt::format(" AND type = {}", *type) : "";
  return {name,
          fmt::format(
              "WITH RECURSIVE positions(position) AS "
              "(SELECT 0 UNION ALL SELECT position + 1 FROM positions WHERE position + 1 < {2}) "
              "SELECT number FROM list_fields JOIN element_types USING(list, number) "
              "WHERE list = {0} AND field >= {1} AND instr(?2, ' ' || (field - {1}) || ' ') AND {3}{4} "
              "UNION SELECT number FROM element_types WHERE ?1 = '' AND list = {0}{4} AND "
              "EXISTS(SELECT 1 FROM positions WHERE instr(?2, ' ' || position || ' '))",
              int32_t{list}, Namebase::kFirstCustomValueField, fieldCount, Contains("value", "?1"), ofType),
          {{"FindThis", Parameter::kBetweenPercentSigns}, "Positions"},
          {FieldType::kInteger}};
}

const std::vector<StoredStatement>& StoredStatements() {
  // The makers and the queries keep references to these elements, so the vector is static and must
  // not change once it is made.
  static const std::vector<StoredStatement> statements = {
      {"StorePerformanceData",
       "INSERT INTO performance_records VALUES(NULL, ?, ?, ?, ?, ?, ?, ?, ?)",
       {"Param_event_name", "Param_username", "Param_cpu_id", "Param_vx_version", "Param_event_time",
        "Param_host_time", "Param_system_duration", "Param_elapsed_duration"}},
      {"StoreMessage",
       "INSERT INTO performance_records VALUES(NULL, ?, ?, ?, ?, ?, ?, NULL, NULL)",
       {"Param_event_name", "Param_username", "Param_cpu_id", "Param_vx_version", "Param_event_time",
        "Param_host_time"}},
      CustomFieldSearch("SearchCustomerCustomFields", kNameList, TOT_NAME_CUSTOM_FIELDS, kCustomerName),
      CustomFieldSearch("SearchVendorCustomFields", kNameList, TOT_NAME_CUSTOM_FIELDS, kVendorName),
      CustomFieldSearch("SearchItemCustomFields", kItemList, TOT_ITEM_CUSTOM_FIELDS),
  };
  return statements;
}

class StoredQuery final : public DQE::IDBDynamicCannedQuery, public Execution {
 public:
  explicit StoredQuery(const StoredStatement& statement)
      : m_statement(statement), m_values(statement.parameters.size()) {}

  Util::Status SetActualParameter(const Util::TString& name, const Util::TString& value) override {
    const auto& parameters = m_statement.parameters;
    const auto found = std::ranges::find(parameters, name.View(), &Parameter::name);
    if (found == parameters.end()) return Util::Status::GetInvalidArg();

    // A refused value takes the earlier one with it, or the query would answer the earlier question.
    const std::optional<std::string_view> text = found->Read(value);
    // An empty Value marks a parameter as not set, which is different from an empty text.
    // ExecuteQuery refuses to run while one is left.
    m_values[found - parameters.begin()] = text ? Value(std::string(*text)) : Value();
    return text ? Util::Status::GetSucceeded() : Util::Status::GetInvalidArg();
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
      // The capture refers to the element of the static vector and not to the loop's variable, so
      // it stays valid after the loop.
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
  // Assignment replaces a maker that has the name already, a built-in one included.
  Storequery::MakersByName()[name] = std::move(maker);
}

std::unique_ptr<DQE::IDBDynamicCannedQuery> DQE::DQEFactory::GetDQECannedObject(
    DBMgr::DMTransaction* transaction, const Util::TString& name) {
  const Storequery::Makers& makers = Storequery::MakersByName();
  const auto found = makers.find(name.View());
  return found == makers.end() ? nullptr : found->second(transaction);
}
