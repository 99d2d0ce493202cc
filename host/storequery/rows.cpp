#include "storequery/rows.h"

namespace Storequery {

using Vaultserve::Query;

void BindValue(Query& query, float number) { query.Bind(double{number}); }
void BindValue(Query& query, const Util::TString& text) { query.Bind(text.View()); }
void BindValue(Query& query, DateType32 date) { query.Bind(date.Get()); }

void BindValue(Query& query, TimeType duration) {
  if (duration.IsEmpty()) {
    query.Bind(std::nullopt);
  } else {
    query.Bind(duration.GetSeconds());
  }
}

void BindValue(Query& query, const BalType& amount) {
  const int64_t units = amount.IsError() ? 0 : amount.GetValue().GetUnits();
  query.Bind(amount.IsQuantity() ? 0 : units);
  query.Bind(amount.IsQuantity() ? units : 0);
  query.Bind(amount.GetFlags());
}

void RowReader::Read(float& number) { number = static_cast<float>(m_query.Real(m_column++)); }
void RowReader::Read(Util::TString& text) { text = m_query.Text(m_column++); }
void RowReader::Read(DateType32& date) { date.Set(static_cast<uint32_t>(m_query.Integer(m_column++))); }

void RowReader::Read(TimeType& duration) {
  duration =
      m_query.IsNull(m_column) ? TimeType() : TimeType(static_cast<int32_t>(m_query.Integer(m_column)));
  ++m_column;
}

void RowReader::Read(BalType& amount) {
  int64_t money = 0, quantity = 0, flags = 0;
  Read(money);
  Read(quantity);
  Read(flags);

  const BalKind kind = flags & BalType::kQuantity ? kBalQuantity : kBalMoney;
  const int64_t units = kind == kBalMoney ? money : quantity;
  if (flags & BalType::kError || units == INT64_MIN) {
    amount = BalType::Error(kind);
  } else if (flags & BalType::kEmpty) {
    amount = BalType::Empty(kind);
  } else if (flags & BalType::kCountsAsZero) {
    amount = BalType::Zero(kind);
  } else {
    amount.SetFromDecimalWithoutLimitChecking(VXDecimal64::FromUnits(units), kind);
  }
  amount.SetPercent(flags & BalType::kPercent);
}

}  // namespace Storequery
