// Whole rows of the tables in tables.h, to and from SQL.
//
// An amount takes three columns: `x` and `x_quantity`, of which the one of its kind holds the
// hundred-thousandths and the other 0, and `x_flags`. A date is its packed number, and the empty duration
// NULL.
#pragma once

#include <string>
#include <type_traits>

#include "storequery/tables.h"
#include "vaultserve/connection.h"

namespace Storequery {

template <class Number>
concept WholeNumber = std::is_integral_v<Number> || std::is_enum_v<Number>;

void BindValue(Vaultserve::Query& query, WholeNumber auto number) {
  query.Bind(static_cast<int64_t>(number));
}
void BindValue(Vaultserve::Query& query, float number);
void BindValue(Vaultserve::Query& query, const Util::TString& text);
void BindValue(Vaultserve::Query& query, DateType32 date);
void BindValue(Vaultserve::Query& query, TimeType duration);
void BindValue(Vaultserve::Query& query, const BalType& amount);

// Takes the columns of the current row one after the other.
class RowReader {
 public:
  explicit RowReader(const Vaultserve::Query& query) : m_query(query) {}

  template <WholeNumber Number>
  void Read(Number& number) {
    number = static_cast<Number>(m_query.Integer(m_column++));
  }
  void Read(float& number);
  void Read(Util::TString& text);
  void Read(DateType32& date);
  void Read(TimeType& duration);
  void Read(BalType& amount);

  template <class Row>
  void ReadRow(Row& row) {
    ForEachColumn(TableOf<Row>::kColumns, [&](const auto& column) { Read(row.*column.member); });
  }

 private:
  const Vaultserve::Query& m_query;
  int m_column = 0;
};

// Adds or replaces the row.
template <class Row>
VXDBRetCode SaveRow(Vaultserve::Connection& sql, const Row& row) {
  static const std::string statement = [] {
    std::string marks;
    ForEachColumn(TableOf<Row>::kColumns, [&]<class Record, class Value>(const Column<Record, Value>&) {
      marks += std::is_same_v<Value, BalType> ? ",?,?,?" : ",?";
    });
    return "INSERT OR REPLACE INTO " + std::string(TableOf<Row>::kName) + " VALUES(" + marks.substr(1) + ")";
  }();

  Vaultserve::Query save(sql, statement);
  ForEachColumn(TableOf<Row>::kColumns, [&](const auto& column) { BindValue(save, row.*column.member); });
  return save.Finish();
}

}  // namespace Storequery
