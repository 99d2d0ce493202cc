// The library's dates, amounts and durations in the texts that the query engine takes and gives.
//
// Nothing here fails. A null text is an empty one, and a text from GetString lives in its object until the
// next GetString.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/time_type.h"

class VXTOOLS_API DMDateType {
 public:
  explicit DMDateType(const DateType32& date) : m_date(date) {}
  DMDateType& operator=(const DateType32& date);

  // Goes by position alone: four characters of year, two of month and two of day, with any one character
  // between them. Whatever stands there counts as the digit in its low four bits.
  explicit DMDateType(const char* text) { *this = text; }
  DMDateType& operator=(const char* text);

  DateType32 GetDateType() const { return m_date; }

  // Whether it has a day, a month and a year.
  bool IsValid() const;

  // "2024/07/05", of the nearest real date; empty for the null date.
  const char* GetString();

 private:
  char m_text[65] = "";
  DateType32 m_date;
};

// An empty text is an empty amount of the kind asked for. "999999999999999.99999" stands for an amount in
// error, and any text that is no number gives one too.
class VXTOOLS_API DMBalType {
 public:
  enum Type : int32_t { kAmount = 0, kPercent = 1, kQuantity = 2 };

  explicit DMBalType(const BalType& value) : m_value(value) {}
  explicit DMBalType(const char* amount) { SetAmount(amount); }

  // From the quantity, or else the percent, or else the amount. Without any, an empty amount of
  // `typeIfEmpty`.
  DMBalType(const char* amount, const char* percent, const char* quantity, Type typeIfEmpty) {
    InitializeFromStrings(amount, percent, quantity, typeIfEmpty);
  }

  DMBalType& operator=(const BalType& value);
  DMBalType& operator=(const char* amount);
  void SetAmount(const char* text);
  void SetPercent(const char* text);
  void SetQuantity(const char* text);

  BalType GetBalType() const { return m_value; }
  Type GetType() const;

  // With five places, and a 0 before the point only for zero: "12.50000", "-.25000", "0.00000". 8 % is
  // "8.00000".
  const char* GetString();

 private:
  void InitializeFromStrings(const char* amount, const char* percent, const char* quantity, Type typeIfEmpty);

  BalType m_value;
  char m_text[31] = "";
};

// The text is a number of whole seconds, or empty for the empty duration.
class VXTOOLS_API DMTimeType {
 public:
  explicit DMTimeType(const TimeType& time) : m_time(time) {}
  explicit DMTimeType(const char* text) { *this = text; }
  DMTimeType& operator=(const char* text);

  TimeType GetTimeType() const { return m_time; }
  const char* GetString() const;

 private:
  TimeType m_time;
  mutable char m_text[100] = "";
};
