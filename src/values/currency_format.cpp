#include "vxtools/values/currency_format.h"

#include <cstdlib>
#include <string_view>

#include "core/text_or_empty.h"
#include "vxbasekit/tstring.h"

namespace {

constexpr size_t kMaxTextLength = 3;
constexpr size_t kMaxGroupingPositionLength = 9;

std::string_view Cut(const char* text, size_t length = kMaxTextLength) {
  return TextOrEmpty(text).substr(0, length);
}

}  // namespace

void CurrencyFormat::SetCurrencyCode(const char* code) { Change(m_code, Cut(code)); }

void CurrencyFormat::SetCurrencySymbol(const char* symbol) { Change(m_symbol, Cut(symbol)); }

void CurrencyFormat::SetDecimalSeparator(const char* separator) {
  Change(m_decimalSeparator, Cut(separator));
}

void CurrencyFormat::SetGroupingSeparator(const char* separator) {
  Change(m_groupingSeparator, Cut(separator));
}

void CurrencyFormat::SetGroupingPosition(const char* position) {
  Change(m_groupingPosition, Cut(position, kMaxGroupingPositionLength));
}

void CurrencyFormat::SetDecimalDigits(int digits) { Change(m_decimalDigits, digits); }

void CurrencyFormat::SetPositiveCurrencySymbolPosition(PositiveCurrencySymbolPosition position) {
  Change(m_positivePosition, position);
}

void CurrencyFormat::SetNegativeCurrencySymbolPosition(NegativeCurrencySymbolPosition position) {
  Change(m_negativePosition, position);
}

Util::TString CurrencyFormat::GetCurrencyCode() const { return m_code; }

Util::TString CurrencyFormat::GetCurrencySymbol() const { return GetCurrencyCode(); }

Util::TString CurrencyFormat::GetDecimalSeparator() const { return m_decimalSeparator; }

Util::TString CurrencyFormat::GetGroupingSeparator() const { return m_groupingSeparator; }

Util::TString CurrencyFormat::GetGroupingPosition() const { return m_groupingPosition; }

CURRENCYFMTA CurrencyFormat::MakeCurrencyFormat() const {
  return {.NumDigits = static_cast<UINT>(m_decimalDigits),
          .LeadingZero = 1,
          .Grouping = static_cast<UINT>(std::atoi(m_groupingPosition.c_str())),
          .lpDecimalSep = m_decimalSeparator.c_str(),
          .lpThousandSep = m_groupingSeparator.c_str(),
          .NegativeOrder = m_negativePosition,
          .PositiveOrder = m_positivePosition,
          .lpCurrencySymbol = m_code.c_str()};
}

const CURRENCYFMTA& CurrencyFormat::GetCurrencyFormatA() {
  if (!m_formatIsCurrent) SetCurrencyFormat(MakeCurrencyFormat());
  m_format.lpDecimalSep = m_formatDecimalSeparator.c_str();
  m_format.lpThousandSep = m_formatGroupingSeparator.c_str();
  m_format.lpCurrencySymbol = m_formatSymbol.c_str();
  return m_format;
}

void CurrencyFormat::SetCurrencyFormat(const CURRENCYFMTA& format) {
  m_formatDecimalSeparator = TextOrEmpty(format.lpDecimalSep);
  m_formatGroupingSeparator = TextOrEmpty(format.lpThousandSep);
  m_formatSymbol = TextOrEmpty(format.lpCurrencySymbol);
  m_format = format;
  m_formatIsCurrent = true;
}
