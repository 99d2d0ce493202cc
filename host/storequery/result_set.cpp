/*
 * Runs a statement and holds its whole answer in memory. Execution::Run binds the values, and the
 * constructor of ResultSet steps through the query and copies each cell. Numbers lie in one flat
 * vector and texts in one string, and the rows are views into them. Once the set is made, moving
 * about and reading no longer touch the database.
 */
#include "storequery/result_set.h"

#include <algorithm>
#include <vector>

#include "vaultserve/database.h"
#include "vxbasekit/decimal64.h"

namespace Storequery {
namespace {

using Vaultserve::Query;

// A number, or where a text starts.
using Cell = int64_t;
// Reserved as a mark, so that a cell needs no separate flag for NULL.
constexpr Cell kNoValue = INT64_MIN;

class ResultSet final : public DQE::IDBResultSet {
 public:
  ResultSet(Query& query, std::span<const FieldType> columns) : m_columns(columns.begin(), columns.end()) {
    size_t count = 0;
    for (; query.Next(); ++count) {
      for (int column = 0; column < Width(); ++column) m_cells.push_back(Keep(query, column));
    }
    // Rows are made after the last cell is stored, because they point into m_cells, which moves as
    // it grows. They are counted apart from the cells, since a statement without columns has none.
    // With three columns, row 2 starts at cell 6.
    m_rows.reserve(count);
    for (size_t row = 0; row < count; ++row)
      m_rows.emplace_back(*this, m_cells.data() + row * m_columns.size());
  }

  ResultSet(const ResultSet&) = delete;
  ResultSet& operator=(const ResultSet&) = delete;

  // A statement that fails gives no result set.
  bool Succeeded() const override { return true; }

  DQE::IDBResultSetRow* Current() override {
    return m_position >= 0 && m_position < std::ssize(m_rows) ? &m_rows[m_position] : nullptr;
  }
  DQE::IDBResultSetRow* First() override { return StandOn(0); }
  DQE::IDBResultSetRow* Next() override { return StandOn(m_position + 1); }
  DQE::IDBResultSetRow* Prev() override { return StandOn(m_position - 1); }
  DQE::IDBResultSetRow* Last() override { return StandOn(std::ssize(m_rows) - 1); }
  DQE::IDBResultSetRow* MoveTo(size_t index) override {
    // The limit is applied before the cast. A huge index would otherwise turn negative and stand
    // before the first row instead of after the last.
    return StandOn(static_cast<ptrdiff_t>(std::min(index, m_rows.size())));
  }

 private:
  class Row final : public DQE::IDBResultSetRow {
   public:
    Row(ResultSet& set, const Cell* cells) : m_set(set), m_cells(cells) {}

    int GetFieldCount() const override { return m_set.Width(); }

    bool GetIsValid(int field) const override {
      return field >= 0 && field < m_set.Width() && m_cells[field] != kNoValue;
    }

    uint32_t GetUnsignedLong(int field) const override {
      // The division drops the fraction of a decimal, so 2.7 gives 2. A cell without a value gives
      // 0.
      return static_cast<uint32_t>(NumberIn(field) / UnitsPerOne(field));
    }

    float GetFloat(int field) const override {
      return static_cast<float>(static_cast<double>(NumberIn(field)) /
                                static_cast<double>(UnitsPerOne(field)));
    }

    const char* GetString(int field) const override {
      if (!GetIsValid(field)) return "";
      // A text stays valid as long as the set. Numbers and dates are formatted with one buffer
      // that the whole set shares, so a caller should copy the text before asking for another.
      if (Is(field, FieldType::kText)) return m_set.m_texts.data() + m_cells[field];
      return FormatValue(m_set.m_columns[field], m_cells[field], m_set.m_numberText);
    }

    // No column of this engine is encrypted.
    const char* GetDecryptedString(int field, int32_t /*key*/) const override { return GetString(field); }

   private:
    bool Is(int field, FieldType type) const { return GetIsValid(field) && m_set.m_columns[field] == type; }
    int64_t NumberIn(int field) const {
      // The cell of a text holds an offset, which must not pass for a number, so it reads as 0.
      return GetIsValid(field) && !Is(field, FieldType::kText) ? m_cells[field] : 0;
    }
    int64_t UnitsPerOne(int field) const {
      return Is(field, FieldType::kDecimal) ? VXDecimal64::kUnitsPerOne : 1;
    }

    ResultSet& m_set;
    const Cell* m_cells;
  };

  int Width() const { return static_cast<int>(m_columns.size()); }

  Cell Keep(const Query& query, int column) {
    if (m_columns[column] == FieldType::kText) return KeepText(query.Text(column));
    const int64_t number = query.Integer(column);
    // An integer or decimal 0 is a value unless the column is NULL, while a date of 0 is no date.
    // NULL is asked about just for zeros, which relies on it being read as 0.
    return number == 0 && (m_columns[column] == FieldType::kDate || query.IsNull(column)) ? kNoValue : number;
  }

  Cell KeepText(std::string_view text) {
    if (text.empty()) return kNoValue;
    // An offset is kept and not a pointer, since m_texts may move as it grows. Storing "ab" and
    // then "c" gives the starts 0 and 3, with a zero byte after each.
    const Cell start = std::ssize(m_texts);
    m_texts.append(text).push_back('\0');
    return start;
  }

  DQE::IDBResultSetRow* StandOn(ptrdiff_t position) {
    // The places before the first row and after the last are both allowed and have no current row.
    // Stepping on at either end stays there, and one step back returns to a row.
    m_position = std::clamp<ptrdiff_t>(position, -1, std::ssize(m_rows));
    return Current();
  }

  std::vector<FieldType> m_columns;
  std::vector<Cell> m_cells;
  std::string m_texts;
  std::vector<Row> m_rows;
  ptrdiff_t m_position = -1;
  NumberText m_numberText{};
};

void Bind(Query& query, const Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) {
    query.Bind(*number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    query.Bind(*text);
  } else {
    query.Bind(std::nullopt);
  }
}

}  // namespace

Util::Status DatabaseFailure(VXDBRetCode result) {
  Util::Status status(Util::Status::kFailed, "The database could not run the query");
  status.SetLongAttribute(DQE::kExtendedErrorAttribute, result);
  return status;
}

bool Execution::GetResultSet(std::unique_ptr<DQE::IDBResultSet>* resultSet) {
  *resultSet = std::move(m_result);
  return *resultSet != nullptr;
}

Util::Status Execution::Run(std::string_view sql, std::span<const Value> values,
                            std::span<const FieldType> columns) {
  DropResult();
  Query query(Vaultserve::Database::Current().Sql(), sql);
  for (const Value& value : values) Bind(query, value);

  auto result = std::make_unique<ResultSet>(query, columns);
  // The check comes after the rows are read, because Next() also ends the loop when a step fails.
  // The partial set is then dropped and does not reach m_result.
  if (query.Result() != kDBOk) return DatabaseFailure(query.Result());
  m_result = std::move(result);
  return Util::Status::GetSucceeded();
}

}  // namespace Storequery
