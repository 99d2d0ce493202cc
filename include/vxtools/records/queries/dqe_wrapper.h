// DQEWrapper: one query of the query engine, dynamic or named, with typed values going in and coming out.
//
//   DQEWrapper query;
//   query.SetSelect(DQE::kLineDate);
//   query.SetStatement(DQE::kLineAccount, DQE::kEqual, account);
//   query.SetSorting(DQE::kLineDate, DQE::kAscending);
//   if (query.DoQuery().Failed()) return;
//   for (auto* row = query.First(); row; row = query.Next()) Print(query.GetDateType(row, 0));
//
// A wrapper holds a read bracket for its life, so end it before beginning to write. Without a dynamic query
// the building members do nothing, and answer "not initialized" or DQE::kNoStatement.
//
// The engine serves the lists, the notes of names and the named queries from either kind of company file, but
// transaction headers, lines, links and time activities only from a file served from SQL (DBMgr::kSqlFile).
// An indexed file, the kind that Host::CreateCompanyFile makes unless told otherwise, keeps them in record
// files: there a query of them fails with DQE::kNotServedFromSql. Read them through records and cursors
// instead.
#pragma once

#include <cstdint>
#include <memory>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/imports/storequery_dynamic.h"
#include "vxtools/records/queries/transaction_scope.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/time_type.h"

class CName;
class ReadBracket;

class VXTOOLS_API DQEWrapper {
 public:
  using Row = DQE::IDBResultSetRow;

  // A number that goes to the engine as its decimal text, and not in the engine's numeric form.
  enum class NumberAsText : uint32_t {};

  // A dynamic query.
  DQEWrapper() : DQEWrapper(nullptr, nullptr) {}
  explicit DQEWrapper(bool /*unused*/) : DQEWrapper() {}

  // The named query; for a null name, a dynamic one.
  explicit DQEWrapper(const char* name) : DQEWrapper(name, nullptr) {}

  // A dynamic query inside `transaction`, and then without a bracket of its own.
  explicit DQEWrapper(DBMgr::DMTransaction* transaction) : DQEWrapper(nullptr, transaction) {}

  DQEWrapper(const DQEWrapper&) = delete;
  DQEWrapper& operator=(const DQEWrapper&) = delete;
  virtual ~DQEWrapper();

  // ---- Building a dynamic query

  Util::Status SetSelect(DQE::FieldId field);
  Util::Status SetSelect(DQE::FieldId field, DQE::AggregationType aggregation);
  Util::Status SetSorting(DQE::FieldId field, DQE::SortDir direction);
  Util::Status SetExists(bool exists);

  // Statements that are never joined must all hold.
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, const char* text);
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, uint32_t number);
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, NumberAsText number);
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, bool flag);
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, const BalType& amount);
  DQE::StatementHandle SetStatement(DQE::FieldId field, DQE::SelectOp op, const DateType32& date);
  DQE::StatementHandle SetStatement(const DQE::AbstractField& field);

  // Joins two statements. When one is DQE::kNoStatement the answer is the other.
  DQE::StatementHandle SetStatement(DQE::StatementHandle first, DQE::SelectOp op,
                                    DQE::StatementHandle second);

  // The line's name is of the kind of `name`, and its number compares with that of `name` as `op` says.
  // Unless `noSelect`, also selects DQE::kLineNameKind (even with `alternate`) and the field for that kind of
  // name.
  DQE::StatementHandle SetNameStatement(DQE::SelectOp op, const CName& name, bool alternate, bool noSelect);

  void SetNesting(bool nesting);

  // See DQETransactionScopeHelper.
  Util::Status SetTrans(uint32_t transactionType) { return m_scope.SetTrans(transactionType); }
  Util::Status SetTrans(DQE::SpecialTransactionTypes type) { return m_scope.SetTrans(type); }
  Util::Status SetTrans(TViewType view) { return m_scope.SetTrans(view); }
  Util::Status SetTrans(const TViewBitset& views) { return m_scope.SetTrans(views); }
  Util::Status SetTransForMaster(const TViewBitset& views) { return m_scope.SetTransForMaster(views); }
  Util::Status SetTransForPayroll() { return m_scope.SetTransForPayroll(); }

  // ---- Named queries

  // Fails a check on any other query.
  void SetActualParameter(const char* name, const char* value);

  // ---- Running and walking

  // Builds and executes the query, and logs a failure. The rows of an earlier run are gone in any case. A
  // failed query has no rows.
  Util::Status DoQuery();

  // Null past either end, and without a result.
  Row* First() { return m_resultSet ? m_resultSet->First() : nullptr; }
  Row* Next() { return m_resultSet ? m_resultSet->Next() : nullptr; }
  Row* Prev() { return m_resultSet ? m_resultSet->Prev() : nullptr; }
  Row* Last() { return m_resultSet ? m_resultSet->Last() : nullptr; }
  Row* Current() { return m_resultSet ? m_resultSet->Current() : nullptr; }

  // Moves to the first row.
  bool ResultExists() { return First() != nullptr; }

  // ---- Reading a row. A column without a value gives 0, false, or the empty text, date or duration.

  static bool GetIsValid(const Row* row, int column) { return row->GetIsValid(column); }
  static int32_t GetInt(const Row* row, int column) { return row->GetLong(column); }
  static int32_t GetTargPtrType(const Row* row, int column) { return GetInt(row, column); }
  static int32_t GetTransPtrType(const Row* row, int column) { return GetInt(row, column); }
  static int32_t GetListIDType(const Row* row, int column) { return GetInt(row, column); }
  static int32_t GetListElementIDType(const Row* row, int column) { return GetInt(row, column); }
  static uint32_t GetUnsignedLong(const Row* row, int column) { return row->GetUnsignedLong(column); }
  static int16_t GetSmallInt(const Row* row, int column) { return row->GetShort(column); }
  static TViewType GetTViewType(const Row* row, int column) { return TViewType{row->GetShort(column)}; }
  static LinkTypeType GetLinkType(const Row* row, int column) { return LinkTypeType{row->GetShort(column)}; }
  static bool GetBoolean(const Row* row, int column) { return row->GetByte(column) != 0; }
  static float GetFloat(const Row* row, int column) { return row->GetFloat(column); }
  static Util::TString GetString(const Row* row, int column) { return row->GetString(column); }
  static Util::TString GetStringDecrypted(const Row* row, int column, int32_t key);
  static DateType32 GetDateType(const Row* row, int column);
  static TimeType GetTimeType(const Row* row, int column);

  // ---- Values that lie in one of several columns. A negative column is passed over.

  // The quantity, or else the amount, or else an empty quantity.
  static BalType GetBalType(const Row* row, int amountColumn, int quantityColumn);

  // The first of the columns that has a value, or else an empty quantity.
  static BalType GetUnitPrice(const Row* row, int amount1, int quantity1, int percent1, int amount2,
                              int quantity2, int percent2);
  static BalType GetRate(const Row* row, int amount, int quantity, int percent) {
    return GetUnitPrice(row, -1, -1, -1, amount, quantity, percent);
  }

  // The name in the column that the DQE::NameKind in `kindColumn` chooses; 0 for any other kind.
  static int32_t GetNameListIDType(const Row* row, int kindColumn, int customerColumn, int vendorColumn,
                                   int employeeColumn, int otherNameColumn);

  // MapLiabilityViewToBitsAndVXView, which takes the two results the other way round.
  static TViewType GetAdjustedTViewType(const Row* row, int column, uint8_t& isLiability, uint8_t& variant);

 protected:
  // Null when the query is not of that kind.
  DQE::IDBDynamicQueryEngine* GetDQE() const;
  DQE::IDBDynamicCannedQuery* GetCannedDQE() const;

 private:
  DQEWrapper(const char* name, DBMgr::DMTransaction* transaction);

  Util::Status Build();
  Util::Status Execute();

  std::unique_ptr<ReadBracket> m_bracket;
  std::unique_ptr<DQE::IDBDynamicQueryEngineBase> m_query;
  DQE::IQueryParameters* m_parameters = nullptr;
  DQE::IStatementBuilder* m_builder = nullptr;
  DQETransactionScopeHelper m_scope{nullptr};
  std::unique_ptr<DQE::IDBResultSet> m_resultSet;
};
