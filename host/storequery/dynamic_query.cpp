// Compiles a dynamic query to one SELECT.
#include <algorithm>
#include <span>

#include "storequery/criteria.h"
#include "storequery/result_set.h"
#include "vaultserve/database.h"

namespace Storequery {
namespace {

using Util::Status;

// They say which index suits the query, and SQLite finds that out for itself.
constexpr DQE::SpecialTransactionTypes kOrderHints[] = {DQE::kNextByDate, DQE::kNextByAccount,
                                                        DQE::kPreviousByDate, DQE::kPreviousByAccount,
                                                        DQE::kInTransactionOrder};

// The header types are searched before the payroll line types, so a number found in both would get
// the header's views. Null, for a number in neither, becomes a refusal in SetTransactionScope.
const TViewBitset* ViewsOfType(uint32_t number) {
  using Types = std::span<const DQE::TransactionType>;
  for (const Types types : {Types(DQE::kHeaderTypes), Types(DQE::kPayrollLineTypes)}) {
    const auto found = std::ranges::find(types, number, &DQE::TransactionType::number);
    if (found != types.end()) return &found->views;
  }
  return nullptr;
}

// The calls of IQueryParameters gather text, types and views, and ExecuteQuery makes the SQL from
// them and runs it. A refusal is also kept in m_outline, so BuildQuery fails later even when the
// caller ignored the status of the call that was refused.
class DynamicQuery final : public DQE::IDBDynamicQueryEngine,
                           public Execution,
                           private DQE::IQueryParameters {
 public:
  DQE::IQueryParameters* GetQueryParameters() override { return this; }

  Status BuildQuery() override {
    if (m_outline.FirstRefusal().Failed()) return m_outline.FirstRefusal();
    // This comes before BaseSource() because a selected column has brought its source along, so
    // there is a table to read from.
    if (m_columnTypes.empty()) return Status(Status::kInvalidArg, "No column is selected");

    const Source* base = BaseSource();
    if (!base) return Status(Status::kInvalidArg, "The fields are of tables that do not belong together");
    if (m_views.any() && !HoldsTransactions(*base))
      return Status(Status::kInvalidArg, "The table has no views");
    if (ReadsTransactionData() && Vaultserve::Database::Current().GetKind() != DBMgr::kSqlFile) {
      return Status(DQE::kNotServedFromSql,
                    "The company file is not served from SQL: its transactions are in record files");
    }
    return Status::GetSucceeded();
  }

  Status ExecuteQuery() override {
    DropResult();
    if (Status built = BuildQuery(); built.Failed()) return built;

    const Source& base = *BaseSource();
    const Conditions where = ConditionsOn(base);
    const std::string sql = "SELECT " + m_columns + " FROM " + Tables(base) + where.sql + Order(base) +
                            (m_exists ? " LIMIT 1" : "");
    return Run(sql, where.values, m_columnTypes);
  }

 private:
  Status Select(DQE::FieldId id) override { return AddColumn(id, ""); }

  Status Select(DQE::FieldId id, DQE::AggregationType aggregation) override {
    if (aggregation != DQE::kMaximum) return m_outline.Refuse("There is no such aggregation");
    m_isAggregate = true;
    return AddColumn(id, "max");
  }

  Status AddSortKey(DQE::FieldId id, DQE::SortDir direction) override {
    if (direction != DQE::kAscending && direction != DQE::kDescending) {
      return m_outline.Refuse("There is no such direction");
    }
    const Field* field = m_outline.Use(id);
    if (!field) return Status::GetInvalidArg();

    m_lastDirection = direction == DQE::kDescending ? " DESC" : "";
    // The field's order expression is used and not its value: for an amount that is the plain
    // units, without the CASE that answers errors. Each key ends in a comma because Order() puts
    // the row's number after the last one.
    m_sortKeys += field->order + m_lastDirection + ", ";
    return Status::GetSucceeded();
  }

  Status SetTransactionScope(DQE::SpecialTransactionTypes type) override {
    const int64_t view = int64_t{type} - DQE::SpecialTypeOfView(kNoView);
    if (type == DQE::kWithMemorized) {
      m_withMemorized = true;
    } else if (view <= kLastView && DQE::HasSpecialType(static_cast<int32_t>(view))) {
      // Scopes add up: a second call widens the choice to the rows of either view.
      m_views.set(static_cast<int32_t>(view));
    } else if (std::ranges::count(kOrderHints, type) == 0) {
      return m_outline.Refuse(Util::Format("There is no special transaction type %d", type));
    }
    return Status::GetSucceeded();
  }

  Status SetTransactionScope(uint32_t transactionType) override {
    // Using one of its fields makes the build fail when any other table is asked for.
    if (transactionType == DQE::kNotesType) {
      m_outline.Use(DQE::kNoteOwner);
      return Status::GetSucceeded();
    }
    const TViewBitset* views = ViewsOfType(transactionType);
    if (!views) return m_outline.Refuse(Util::Format("There is no transaction type %u", transactionType));
    m_views |= *views;
    return Status::GetSucceeded();
  }

  Status SetExists(bool exists) override {
    m_exists = exists;
    return Status::GetSucceeded();
  }

  DQE::IStatementBuilder* GetStatementBuilder() override { return &m_criteria; }

  Status AddColumn(DQE::FieldId id, const std::string& function) {
    const Field* field = m_outline.Use(id);
    if (!field) return Status::GetInvalidArg();

    // Selecting DQE::kAccountType makes the column "(element_types.type)", and its maximum
    // "max(element_types.type)". The type goes in at the same position, since the result set reads
    // column n as type n.
    m_columns += (m_columns.empty() ? "" : ", ") + function + "(" + field->value + ")";
    m_columnTypes.push_back(field->type);
    return Status::GetSucceeded();
  }

  // Sources are told apart by address and not by table name, because the accounts and the other
  // lists all lie in element_types.
  bool Uses(const Source& source) const { return std::ranges::count(m_outline.Sources(), &source) > 0; }
  static bool HoldsTransactions(const Source& source) { return &source == &Lines() || &source == &Headers(); }

  // An indexed file has their tables too, but keeps nothing in them.
  bool ReadsTransactionData() const {
    return std::ranges::any_of(m_outline.Sources(), &Source::isTransactionData);
  }

  // What the rows are. Headers and accounts meet only through lines.
  const Source* BaseSource() const {
    const auto& sources = m_outline.Sources();
    if (sources.size() == 1) return sources.front();
    // Headers with accounts read from lines even when no line field is asked for. Headers with
    // time activities have no common base and give null, which BuildQuery refuses.
    const bool meetInLines = std::ranges::all_of(
        sources, [](const Source* source) { return HoldsTransactions(*source) || source == &Accounts(); });
    return meetInLines ? &Lines() : nullptr;
  }

  std::string Tables(const Source& base) const {
    std::string tables = base.table;
    if (&base != &Lines()) return tables;

    if (Uses(Headers())) {
      tables += " LEFT JOIN headers ON headers.number = lines.master AND headers.memorized = lines.memorized";
    }
    if (const Source& accounts = Accounts(); Uses(accounts)) {
      // The filter stands in the ON part. In the WHERE clause it would drop the lines that match
      // no account, which the LEFT JOIN keeps with NULLs.
      tables += " LEFT JOIN " + accounts.table + " ON " + accounts.table + ".number = lines.account AND " +
                accounts.filter;
    }
    return tables;
  }

  Conditions ConditionsOn(const Source& base) const {
    Conditions conditions;
    if (!base.filter.empty()) conditions.Add(base.filter);
    if (HoldsTransactions(base) && !m_withMemorized) conditions.Add("NOT " + base.table + ".memorized");
    if (m_views.any()) {
      // In SQLite these operators have equal rank and go from left to right. With views 3 and 5
      // chosen the mask is 8 + 32 = 40: a row of view 5 gives 40 >> 5 & 1 = 1, and a row of view 4
      // gives 2 & 1 = 0.
      conditions.Add("(? >> " + base.table + ".view & 1)");
      conditions.values.emplace_back(ViewMask());
    }
    // The builder's conditions come last in both the text and the values. The mask, when there is
    // one, is the first parameter, and each value must keep the place of its question mark.
    m_criteria.AddTo(conditions);
    return conditions;
  }

  int64_t ViewMask() const {
    int64_t mask = 0;
    // The bit is widened before the shift, because views from 32 up would not fit in an int.
    for (int32_t view = kFirstView; view <= kLastView; ++view) mask |= int64_t{m_views.test(view)} << view;
    return mask;
  }

  // Rows that tie come by their numbers, so that the order never depends on the index that SQLite chooses.
  std::string Order(const Source& base) const {
    if (m_isAggregate || m_sortKeys.empty()) return "";
    // One descending key x on lines gives " ORDER BY x DESC, lines.number DESC": the tie-break
    // follows the direction of the last key.
    return " ORDER BY " + m_sortKeys + base.table + ".number" + m_lastDirection;
  }

  // m_criteria holds a reference to this member, so a copy of the query would still write to the
  // outline of the old one.
  QueryOutline m_outline;
  Criteria m_criteria{m_outline};

  std::string m_columns;
  std::vector<FieldType> m_columnTypes;
  std::string m_sortKeys;
  const char* m_lastDirection = "";
  TViewBitset m_views;
  bool m_withMemorized = false;
  bool m_isAggregate = false;
  bool m_exists = false;
};

}  // namespace
}  // namespace Storequery

// The company file has one transaction at a time, and every query runs in it.
std::unique_ptr<DQE::IDBDynamicQueryEngine> DQE::DQEFactory::GetDQEObject(DBMgr::DMTransaction*) {
  if (!Vaultserve::Database::Current().Sql().IsOpen()) return nullptr;
  return std::make_unique<Storequery::DynamicQuery>();
}
