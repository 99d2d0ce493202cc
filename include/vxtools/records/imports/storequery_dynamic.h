// Storequery's dynamic queries: the caller selects columns, adds sort keys, criteria and a scope, and then
// builds and executes the query. storequery_fields.h has the columns and scopes.
//
// Whatever the engine refuses on the way also fails the query's build and execution, so that a mistake never
// passes for a wider query.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/records/imports/storequery_fields.h"
#include "vxtools/telemetry/imports/storequery.h"

namespace DQE {

enum SelectOp : int32_t {
  // Between two statements.
  kAnd = 2,
  kOr = 3,

  // Between a field and a value.
  kEqual = 6,
  kNotEqual = 7,
  kAtLeast = 10,
  kAtMost = 11,
  kContains = 27,  // For texts. The value has no wildcards, and the case of A to Z is ignored.
};

// The code of the failed status of a query that reads transaction headers, lines, links or time activities
// on a company file that is not served from SQL (DBMgr::kIndexedFile, which keeps them in record files). The
// lists and the notes of names are served from either kind of file. It is none of Util::Status's own codes.
inline constexpr int32_t kNotServedFromSql = -5;

enum SortDir : int32_t { kAscending = 1, kDescending = 2 };

// A query with an aggregation has one row. Its plain columns are those of the row that holds the maximum.
enum AggregationType : int32_t { kMaximum = 4 };

using StatementHandle = int32_t;
inline constexpr StatementHandle kNoStatement = 0;

// A field that knows the criterion which it stands for.
class VXTOOLS_IMPORT AbstractField {
 public:
  virtual FieldId GetFieldId() const = 0;
  virtual SelectOp GetOperator() const = 0;
  virtual Util::TString GetValue() const = 0;

 protected:
  ~AbstractField() = default;
};

// Every statement that is not joined into another must hold. Each maker answers kNoStatement when it refuses.
class VXTOOLS_IMPORT IStatementBuilder {
 public:
  // The text is read as the field's type says: a number, "true" or "false" in any case, a date with any
  // separators, a decimal number, or plain text. An empty text stands for no value.
  virtual StatementHandle MakeStatement(FieldId field, const char* value, SelectOp op) = 0;
  virtual StatementHandle MakeStatement(FieldId field, uint32_t value, SelectOp op) = 0;
  virtual StatementHandle MakeStatement(const AbstractField& field) = 0;

  virtual StatementHandle Join(StatementHandle first, StatementHandle second, SelectOp op) = 0;

  // While nesting is on, as it is at first, each join stays one group. Joins made without it run together,
  // and kAnd binds tighter than kOr.
  virtual void SetNesting(bool nesting) = 0;

 protected:
  ~IStatementBuilder() = default;
};

class VXTOOLS_IMPORT IQueryParameters {
 public:
  virtual Util::Status Select(FieldId field) = 0;
  virtual Util::Status Select(FieldId field, AggregationType aggregation) = 0;

  // Sort keys count in the order of the calls. An amount without a value sorts as 0, and texts by their
  // bytes.
  virtual Util::Status AddSortKey(FieldId field, SortDir direction) = 0;

  // Scopes add up. Without any, a query covers all views.
  virtual Util::Status SetTransactionScope(SpecialTransactionTypes type) = 0;
  virtual Util::Status SetTransactionScope(uint32_t transactionType) = 0;

  // The query then stops at its first row.
  virtual Util::Status SetExists(bool exists) = 0;

  virtual IStatementBuilder* GetStatementBuilder() = 0;

 protected:
  ~IQueryParameters() = default;
};

class VXTOOLS_IMPORT IDBDynamicQueryEngine : public virtual IDBDynamicQueryEngineBase {
 public:
  // They belong to the query.
  virtual IQueryParameters* GetQueryParameters() = 0;

  // Checks the query. ExecuteQuery does so too.
  virtual Util::Status BuildQuery() = 0;
};

// Both have the line's number and view in columns 0 and 1, and then the segments of their key.
enum PredefinedView : int32_t { kLinesByDateView = 1, kLinesByNameView = 2 };

class VXTOOLS_IMPORT IDBView {
 public:
  virtual ~IDBView() = default;

  // After a failure there is no result set.
  virtual Util::Status GetView(std::unique_ptr<IDBResultSet>* resultSet, PredefinedView view) = 0;
};

namespace DQEFactory {

// Null while no company file is open.
VXTOOLS_IMPORT std::unique_ptr<IDBDynamicQueryEngine> GetDQEObject(DBMgr::DMTransaction* transaction);
VXTOOLS_IMPORT std::unique_ptr<IDBView> GetDBViewObject();

}  // namespace DQEFactory
}  // namespace DQE
