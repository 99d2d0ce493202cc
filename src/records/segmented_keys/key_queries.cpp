#include "records/segmented_keys/key_queries.h"

#include <string>

#include "records/queries/run_query.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/entrybase_keys.h"
#include "vxtools/records/queries/dm_types.h"

namespace {

using namespace DQE;

// In a list of columns: all the fields of the flag word.
constexpr FieldId kAllFlags = 0;
constexpr int kFlagColumns = std::size(kFlagFields);

constexpr int kNoColumn = -1;

// Where a segment comes from. An amount is the money in `column`, or else the quantity in `quantityColumn`.
struct SegmentSource {
  constexpr SegmentSource(int column, int quantityColumn = kNoColumn, BalKind preferred = kBalMoney)
      : column(column), quantityColumn(quantityColumn), preferred(preferred) {}

  int column;
  int quantityColumn;
  BalKind preferred;  // Which of the two is tried first, and the kind of the amount when both are empty.
};

using Criteria = void (*)(IQueryParameters& query, const SegKeyIF& key);

struct KeyQuery {
  int keyNumber;
  std::initializer_list<SegmentSource> segments;

  // One of the engine's views, or else the rest.
  PredefinedView view{};
  std::initializer_list<FieldId> columns;  // After the line's number and view.
  std::initializer_list<FieldId> sortKeys;
  Criteria criteria = nullptr;
};

StatementHandle Compare(IQueryParameters& query, FieldId field, SelectOp op, uint32_t number) {
  return query.GetStatementBuilder()->MakeStatement(field, std::to_string(number).c_str(), op);
}

StatementHandle Join(IQueryParameters& query, StatementHandle first, SelectOp op, StatementHandle second) {
  return query.GetStatementBuilder()->Join(first, second, op);
}

template <class KeyClass, FieldId FirstSegment>
void OfKeysFirstSegment(IQueryParameters& query, const SegKeyIF& key) {
  if (!dynamic_cast<const KeyClass*>(&key)) return;
  const uint32_t value = KeyImageReader({key.GetKeyImage(), key.GetKeySize()}).Number();
  if (value != 0) Compare(query, FirstSegment, kEqual, value);
}

template <FieldId Number, FieldId Flag>
void WithNumberAndFlag(IQueryParameters& query, const SegKeyIF&) {
  const StatementHandle hasNumber = Compare(query, Number, kNotEqual, 0);
  Join(query, hasNumber, kAnd, RequireFlag(query, Flag));
}

void Unreconciled(IQueryParameters& query, const SegKeyIF&) {
  const StatementHandle hasAccount = Compare(query, kLineAccount, kNotEqual, 0);
  const StatementHandle isOpen =
      Join(query, hasAccount, kAnd, Compare(query, kLineClearedState, kNotEqual, kReconciled));

  StatementHandle isOfAnyType = kNoStatement;
  for (const int32_t type : kReconcilableAccountTypes) {
    const StatementHandle isOfType = Compare(query, kAccountType, kEqual, type);
    isOfAnyType = isOfAnyType == kNoStatement ? isOfType : Join(query, isOfAnyType, kOr, isOfType);
  }
  Join(query, isOpen, kAnd, isOfAnyType);
}

// kKeyOfPayroll has none.
const KeyQuery kKeyQueries[] = {
    {.keyNumber = kKeyByDate,
     .segments = {2, 3, 4, 5, 6, 6 + kFlagColumns, 7 + kFlagColumns},
     .view = kLinesByDateView},
    {.keyNumber = kKeyByName, .segments = {2, 3, 4, 5, 6, 7}, .view = kLinesByNameView},
    {.keyNumber = kKeyByAccount,
     .segments = {2, 3, kLineViewColumn, 4, 5, {6, 7 + kFlagColumns}, 7},
     .columns = {kLineAccount, kLineDate, kLineDocNumber, kLineTransaction, kLineAmount, kAllFlags,
                 kLineAmountAsQuantity},
     .sortKeys = {kLineAccount, kLineDate, kLineView, kLineDocNumber, kLineTransaction, kLineAmount},
     .criteria = OfKeysFirstSegment<TargByAccntKeyType, kLineAccount>},
    {.keyNumber = kKeyByItem,
     .segments =
         {2, 3, kLineNumberColumn, 4, {5, 8 + kFlagColumns}, 6, {9 + kFlagColumns, 7, kBalQuantity}, 8},
     .columns = {kLineItem, kLineDate, kLineAccount, kLineAmount, kLineCost, kLineQuantity, kAllFlags,
                 kLineAmountAsQuantity, kLineQuantityAsAmount},
     .sortKeys = {kLineItem, kLineDate, kLineNumber, kLineAccount, kLineAmount, kLineCost, kLineQuantity},
     .criteria = OfKeysFirstSegment<TargByItemKeyType, kLineItem>},
    {.keyNumber = kKeyOfPosted,
     .segments = {2, kLineViewColumn},
     .columns = {kLineAccount},
     .sortKeys = {kLineAccount, kLineView, kLineNumber},
     .criteria = WithNumberAndFlag<kLineAccount, kHeaderIsPosted>},
    {.keyNumber = kKeyOfUnreconciled,
     .segments = {2, {3, 4}},
     .columns = {kLineAccount, kLineAmount, kLineAmountAsQuantity, kAccountType},
     .sortKeys = {kLineAccount, kLineAmount, kLineNumber},
     .criteria = Unreconciled},
    {.keyNumber = kKeyByBatch,
     .segments = {2, kLineViewColumn, 3},
     .columns = {kHeaderBatch, kAllFlags},
     .sortKeys = {kHeaderBatch, kLineView},
     .criteria = WithNumberAndFlag<kHeaderBatch, kLineIsMain>},
};

const KeyQuery* QueryOfKey(int keyNumber) {
  const auto found = std::ranges::find(kKeyQueries, keyNumber, &KeyQuery::keyNumber);
  return found == std::end(kKeyQueries) ? nullptr : found;
}

void Describe(const KeyQuery& plan, const SegKeyIF& key, IQueryParameters& query) {
  query.Select(kLineNumber);
  query.Select(kLineView);
  for (const FieldId column : plan.columns) {
    if (column == kAllFlags) {
      for (const FlagField& flag : kFlagFields) query.Select(flag.field);
    } else {
      query.Select(column);
    }
  }
  for (const FieldId sortKey : plan.sortKeys) query.AddSortKey(sortKey, kAscending);
  plan.criteria(query, key);
}

TViewType ViewIn(const IDBResultSetRow& row) { return TViewType{row.GetShort(kLineViewColumn)}; }

BalType AmountIn(const IDBResultSetRow& row, const SegmentSource& source) {
  const bool hasMoney = row.GetIsValid(source.column);
  if (row.GetIsValid(source.quantityColumn) && (!hasMoney || source.preferred == kBalQuantity)) {
    return DMBalType(nullptr, nullptr, row.GetString(source.quantityColumn), DMBalType::kQuantity)
        .GetBalType();
  }
  return hasMoney ? DMBalType(row.GetString(source.column)).GetBalType() : BalType::Empty(source.preferred);
}

uint32_t FlagWordIn(const IDBResultSetRow& row, int column) {
  uint32_t word = 0;
  for (const FlagField& flag : kFlagFields) {
    const uint32_t value = flag.field == kLineIsOpeningBalance ? MapIsBeginBalFromView(ViewIn(row))
                                                               : row.GetUnsignedLong(column);
    word |= (flag.mask == 1 ? value != 0 : value & flag.mask) << flag.shift;
    ++column;
  }
  return word;
}

}  // namespace

std::unique_ptr<IDBResultSet> RunKeyQuery(const SegKeyIF& key) {
  const KeyQuery* plan = QueryOfKey(key.GetKeyNumber());
  if (!plan) return nullptr;

  std::unique_ptr<IDBResultSet> rows;
  if (!plan->criteria) {
    if (const auto views = DQEFactory::GetDBViewObject()) views->GetView(&rows, plan->view);
  } else if (const auto query = DQEFactory::GetDQEObject(nullptr)) {
    Describe(*plan, key, *query->GetQueryParameters());
    rows = BuildAndRun(*query);
  }
  return rows;
}

void DQEConstructKey(int keyNumber, const IDBResultSetRow& row, std::span<char> image) {
  const KeyQuery* plan = QueryOfKey(keyNumber);
  if (!plan) return;

  KeyImageWriter writer(keyNumber, image);
  const SegmentSource* source = plan->segments.begin();
  for (const KeySegment segment : SegmentsOfKey(keyNumber)) {
    switch (segment) {
      case KeySegment::kNumber: writer.Number(row.GetUnsignedLong(source->column)); break;
      case KeySegment::kDate: writer.Date(DMDateType(row.GetString(source->column)).GetDateType()); break;
      case KeySegment::kView: writer.View(ViewIn(row)); break;
      case KeySegment::kText: writer.Text(row.GetString(source->column)); break;
      case KeySegment::kAmount: writer.Amount(AmountIn(row, *source)); break;
      case KeySegment::kFlagWord: writer.Number(FlagWordIn(row, source->column)); break;
    }
    ++source;
  }
}
