// The statements of one dynamic query, and the SQL condition that they make.
#pragma once

#include <string>
#include <vector>

#include "storequery/fields.h"
#include "vxtools/records/imports/storequery_dynamic.h"

namespace Storequery {

// The condition that one SQL expression occurs in another, as DQE::kContains means it.
std::string Contains(const std::string& text, const std::string& part);

// What the parts of a query tell it while it is put together.
class QueryOutline {
 public:
  // Notes that the query needs the field's table. Null, after a refusal, for an unknown field.
  const Field* Use(DQE::FieldId id);

  // Answers an invalid-argument status. The first one is kept.
  Util::Status Refuse(const Util::TString& reason);

  const std::vector<const Source*>& Sources() const { return m_sources; }
  const Util::Status& FirstRefusal() const { return m_firstRefusal; }

 private:
  std::vector<const Source*> m_sources;
  Util::Status m_firstRefusal;
};

// The conditions of a WHERE clause, all of which must hold, and the values of their parameters in order.
struct Conditions {
  void Add(std::string_view condition) { sql.append(sql.empty() ? " WHERE " : " AND ").append(condition); }

  std::string sql;
  std::vector<Value> values;
};

class Criteria final : public DQE::IStatementBuilder {
 public:
  explicit Criteria(QueryOutline& outline) : m_outline(outline) {}

  DQE::StatementHandle MakeStatement(DQE::FieldId field, const char* value, DQE::SelectOp op) override;
  DQE::StatementHandle MakeStatement(DQE::FieldId field, uint32_t value, DQE::SelectOp op) override;
  DQE::StatementHandle MakeStatement(const DQE::AbstractField& field) override;
  DQE::StatementHandle Join(DQE::StatementHandle first, DQE::StatementHandle second,
                            DQE::SelectOp op) override;
  void SetNesting(bool nesting) override { m_nesting = nesting; }

  void AddTo(Conditions& conditions) const;

 private:
  // A comparison when it has a field, and otherwise a join.
  struct Statement {
    DQE::SelectOp op;
    const Field* field = nullptr;
    Value value;
    DQE::StatementHandle first = DQE::kNoStatement;
    DQE::StatementHandle second = DQE::kNoStatement;
    bool isGroup = false;
    bool hasOr = false;  // Outside any parentheses of its own.
    int comparisons = 1;
    bool isJoined = false;
  };

  DQE::StatementHandle Compare(const Field& field, DQE::SelectOp op, Value value);
  DQE::StatementHandle Add(Statement statement);
  DQE::StatementHandle Refuse(const Util::TString& reason);
  bool IsHandle(DQE::StatementHandle handle) const {
    return handle > 0 && handle <= std::ssize(m_statements);
  }
  const Statement& At(DQE::StatementHandle handle) const { return m_statements[handle - 1]; }
  static bool NeedsParentheses(const Statement& part, DQE::SelectOp op);

  void Write(const Statement& statement, bool inParentheses, Conditions& out) const;

  QueryOutline& m_outline;
  std::vector<Statement> m_statements;
  bool m_nesting = true;
};

}  // namespace Storequery
