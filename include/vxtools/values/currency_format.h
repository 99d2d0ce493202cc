// CurrencyFormat: how the amounts of one currency are written when a company uses several.
#pragma once

#include <cstdint>
#include <string>

#include "vxbasekit/tstring.h"
#include "vxplatform/text/currency.h"
#include "vxtools/export.h"

class VXTOOLS_API CurrencyFormat {
 public:
  // The platform's positive and negative orders: vxplatform/text/currency.h shows them all.
  enum PositiveCurrencySymbolPosition : uint32_t { kSymbolSpaceNumber = 2 };
  enum NegativeCurrencySymbolPosition : uint32_t { kSymbolSpaceMinusNumber = 12 };

  // Each of these marks the platform's record as out of date. Texts are cut to 3 characters, the grouping
  // position (a number, "3" for thousands) to 9; a null text is empty.
  void SetCurrencyCode(const char* code);
  void SetCurrencySymbol(const char* symbol);
  void SetDecimalSeparator(const char* separator);
  void SetGroupingSeparator(const char* separator);
  void SetGroupingPosition(const char* position);
  void SetDecimalDigits(int digits);
  void SetPositiveCurrencySymbolPosition(PositiveCurrencySymbolPosition position);
  void SetNegativeCurrencySymbolPosition(NegativeCurrencySymbolPosition position);

  Util::TString GetCurrencyCode() const;
  // The code too: amounts are shown with it, since many currencies share one symbol.
  Util::TString GetCurrencySymbol() const;
  Util::TString GetDecimalSeparator() const;
  Util::TString GetGroupingSeparator() const;
  Util::TString GetGroupingPosition() const;
  int GetDecimalDigits() const { return m_decimalDigits; }
  PositiveCurrencySymbolPosition GetPositiveCurrencySymbolPosition() const { return m_positivePosition; }
  NegativeCurrencySymbolPosition GetNegativeCurrencySymbolPosition() const { return m_negativePosition; }

  // The money texts heed a format only while this is on.
  void SetIsMultiCurrencyEnabled(bool enabled) { m_multiCurrencyEnabled = enabled; }
  bool GetIsMultiCurrencyEnabled() const { return m_multiCurrencyEnabled; }

  // The settings above as the platform's record, with the code for its symbol. Its texts last until the
  // object next changes.
  CURRENCYFMTA MakeCurrencyFormat() const;

  // The record that the object keeps, first made anew if it is out of date. Its texts are the object's own,
  // in a copy too, and last until the record is next made or set.
  const CURRENCYFMTA& GetCurrencyFormatA();
  // Keeps a copy of `format` and its texts as up to date. The settings do not change.
  void SetCurrencyFormat(const CURRENCYFMTA& format);

  void SetIsFormatDataIsCurrent(bool current) { m_formatIsCurrent = current; }
  bool GetIsFormatDataIsCurrent() const { return m_formatIsCurrent; }

 private:
  template <typename Field, typename Value>
  void Change(Field& field, Value value) {
    field = value;
    m_formatIsCurrent = false;
  }

  std::string m_code;
  std::string m_symbol;
  std::string m_decimalSeparator;
  std::string m_groupingSeparator;
  std::string m_groupingPosition;
  int m_decimalDigits = 0;
  PositiveCurrencySymbolPosition m_positivePosition = kSymbolSpaceNumber;
  NegativeCurrencySymbolPosition m_negativePosition = kSymbolSpaceMinusNumber;
  bool m_multiCurrencyEnabled = false;

  bool m_formatIsCurrent = false;
  CURRENCYFMTA m_format{};  // Pointed at the three texts below whenever it is handed out.
  std::string m_formatDecimalSeparator;
  std::string m_formatGroupingSeparator;
  std::string m_formatSymbol;
};
