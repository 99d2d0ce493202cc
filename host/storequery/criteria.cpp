/*
 * Builds the conditions of a query from single comparisons and writes them as SQL with a ? for
 * each bound value. MakeStatement and Join store statements and return handles to them, so
 * statements form trees. AddTo writes each tree from its root, and Write walks down through the
 * parts. A refused call returns kNoStatement and leaves its reason in the outline, which also
 * gathers the sources of the fields used.
 */
#include "storequery/criteria.h"

#include <algorithm>

namespace Storequery {
namespace {

using DQE::kNoStatement;
using DQE::StatementHandle;

// SQLite takes no expression that is more than 1000 deep.
constexpr int kMostComparisons = 900;

// SQL finds nothing equal to NULL, so a comparison without a value needs a text of its own and
// binds nothing.
struct Comparison {
  DQE::SelectOp op;
  const char* withValue;
  const char* withoutValue;
};

// In a range, as in a sort, no value counts as 0.
constexpr Comparison kComparisons[] = {
    {DQE::kEqual, " = ?", " IS NULL"},
    {DQE::kNotEqual, " <> ?", " IS NOT NULL"},
    {DQE::kAtLeast, " >= ?", " >= 0"},
    {DQE::kAtMost, " <= ?", " <= 0"},
};

const Comparison* FindComparison(DQE::SelectOp op) {
  const auto found = std::ranges::find(kComparisons, op, &Comparison::op);
  return found == std::end(kComparisons) ? nullptr : found;
}

}  // namespace

// As bytes, because SQLite takes a text for UTF-8 and would pass over a pound sign as the tail of a
// character.
std::string Contains(const std::string& text, const std::string& part) {
  // instr counts from 1 and gives 0 when the part is not found. Both sides are lowered, so the
  // case of ASCII letters does not matter.
  return "instr(CAST(lower(" + text + ") AS BLOB), CAST(lower(" + part + ") AS BLOB)) > 0";
}

const Field* QueryOutline::Use(DQE::FieldId id) {
  const Field* field = FindField(id);
  if (!field) {
    Refuse(Util::Format("There is no field 0x%X", id));
  } else if (std::ranges::count(m_sources, field->source) == 0) {
    // A source is noted once, however many of its fields are used.
    m_sources.push_back(field->source);
  }
  return field;
}

Util::Status QueryOutline::Refuse(const Util::TString& reason) {
  const Util::Status refusal(Util::Status::kInvalidArg, reason);
  // Later refusals are often results of the first, so only the first is kept.
  if (m_firstRefusal.Succeeded()) m_firstRefusal = refusal;
  return refusal;
}

StatementHandle Criteria::MakeStatement(DQE::FieldId id, const char* text, DQE::SelectOp op) {
  const Field* field = m_outline.Use(id);
  if (!field) return kNoStatement;

  std::optional<Value> value = ParseValue(field->type, text ? text : "");
  if (!value) return Refuse(Util::Format("The value is not of the type of field 0x%X", id));
  return Compare(*field, op, std::move(*value));
}

StatementHandle Criteria::MakeStatement(DQE::FieldId id, uint32_t number, DQE::SelectOp op) {
  const Field* field = m_outline.Use(id);
  if (!field) return kNoStatement;

  const bool takesNumbers = field->type == FieldType::kInteger || field->type == FieldType::kDate;
  // Integer and date fields take the number as it is. For other types it becomes text, 12 as "12",
  // and is parsed by the rules of the field.
  return takesNumbers ? Compare(*field, op, int64_t{number})
                      : MakeStatement(id, std::to_string(number).c_str(), op);
}

StatementHandle Criteria::MakeStatement(const DQE::AbstractField& field) {
  return MakeStatement(field.GetFieldId(), field.GetValue().c_str(), field.GetOperator());
}

StatementHandle Criteria::Compare(const Field& field, DQE::SelectOp op, Value value) {
  // kContains has no entry in the table and works on text fields alone. The table also turns away
  // kAnd and kOr, which belong to Join.
  const bool compares = op == DQE::kContains ? field.type == FieldType::kText : FindComparison(op) != nullptr;
  if (!compares) return Refuse(Util::Format("Operator %d does not compare", op));
  return Add({.op = op, .field = &field, .value = std::move(value)});
}

StatementHandle Criteria::Join(StatementHandle first, StatementHandle second, DQE::SelectOp op) {
  if (!IsHandle(first) || !IsHandle(second)) return Refuse("There is no such statement");
  if (op != DQE::kAnd && op != DQE::kOr) return Refuse(Util::Format("Operator %d does not join", op));

  Statement join = {.op = op,
                    .first = first,
                    .second = second,
                    .isGroup = m_nesting,
                    .hasOr = op == DQE::kOr,
                    .comparisons = 0};
  for (const StatementHandle handle : {first, second}) {
    // Handles count from 1. This reference must not outlive the loop, since Add may move the
    // statements.
    Statement& part = m_statements[handle - 1];
    part.isJoined = true;
    // hasOr means an OR outside all parentheses. Take a OR b, joined by AND with c: if the first
    // join is a group it is put in parentheses and its OR no longer counts; otherwise the text is
    // a OR b AND c and it does.
    join.hasOr |= part.hasOr && !NeedsParentheses(part, op);
    // Counts comparisons as written, so a statement joined with itself counts twice: 450 make 900
    // and pass, 451 make 902 and are refused.
    join.comparisons += part.comparisons;
  }
  return join.comparisons <= kMostComparisons ? Add(join) : Refuse("The statement is too long");
}

StatementHandle Criteria::Add(Statement statement) {
  m_statements.push_back(std::move(statement));
  return static_cast<StatementHandle>(m_statements.size());
}

StatementHandle Criteria::Refuse(const Util::TString& reason) {
  m_outline.Refuse(reason);
  return kNoStatement;
}

// Only where they change the meaning: SQLite's parser has little room for them.
bool Criteria::NeedsParentheses(const Statement& part, DQE::SelectOp op) {
  return op == DQE::kAnd && part.isGroup && part.hasOr;
}

void Criteria::AddTo(Conditions& conditions) const {
  for (const Statement& statement : m_statements) {
    // A joined statement is written as part of its join. Each one left over starts a condition of
    // its own.
    if (statement.isJoined) continue;
    conditions.Add("");
    Write(statement, statement.hasOr, conditions);
  }
}

// Values are pushed in the order in which their ? enters the text, first part before second,
// because they are matched by position.
void Criteria::Write(const Statement& statement, bool inParentheses, Conditions& out) const {
  if (statement.op == DQE::kContains) {
    out.sql += Contains(statement.field->value, "?");
    out.values.push_back(statement.value);
    return;
  }
  if (statement.field) {
    const Comparison& comparison = *FindComparison(statement.op);
    const bool hasValue = !std::holds_alternative<std::monostate>(statement.value);
    out.sql.append(statement.field->value).append(hasValue ? comparison.withValue : comparison.withoutValue);
    if (hasValue) out.values.push_back(statement.value);
    return;
  }

  if (inParentheses) out.sql += '(';
  Write(At(statement.first), NeedsParentheses(At(statement.first), statement.op), out);
  out.sql += statement.op == DQE::kAnd ? " AND " : " OR ";
  Write(At(statement.second), NeedsParentheses(At(statement.second), statement.op), out);
  if (inParentheses) out.sql += ')';
}

}  // namespace Storequery
