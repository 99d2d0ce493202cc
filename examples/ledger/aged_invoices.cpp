// Dates and money: what customers owe, by fiscal quarter and by how long it is overdue.
#include <fmt/core.h>

#include "chapters.h"
#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/values/business_days.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/date_input.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/fiscal_calendar.h"
#include "vxtools/values/money_text.h"

namespace {

// As a clerk typed them.
constexpr struct {
  const char *customer, *date, *amount;
} kInvoices[] = {
    {"Alder Joinery", "3/28/2024", "12,480.00"},
    {"Birch & Daughters", "5/31/2024", "1,299.95"},
    {"Birch & Daughters", "6/4/2024", "-149.50"},
    {"Caf\xE9 Cedar", "2024-07-22", "86.20"},
};

// A month after the invoice, on a day when the banks are open.
DateType32 DueDate(DateType32 date) {
  SameDueDayNextMonth(&date);
  return DateIsBusinessDay(date) ? date : NextBusinessDay(date);
}

std::string Heading(DateType32 from, DateType32 to, uint16_t flags) {
  char text[kDateRangeTextSize];
  DateRangeFormat(text, from, to, flags);
  return text;
}

std::string FiscalQuarterOf(DateType32 date) {
  const int32_t quarter = DateToFiscalQuarter(date);
  const DateType32 first = FiscalQuarterToDate(quarter, false);
  return fmt::format("Q{} {}", quarter % 4 + 1, Heading(first, FiscalQuarterToDate(quarter, true), 0));
}

void PrintRow(std::string_view customer, std::string_view quarter, std::string_view due,
              std::string_view overdue, std::string_view amount) {
  PrintLine(fmt::format("{:<20}{:<18}{:<12}{:>8}{:>13}", customer, quarter, due, overdue, amount));
}

}  // namespace

void ShowAgedInvoices() {
  PrintHeading("Aged invoices");
  PrefGetPrefHandle()->SetFiscalYearStartMonth(7);

  const DateType32 reportDate = CreateDate(15, 8, 2024);
  PrintLine(Heading(NullDate(), reportDate, kRangeLongForm));
  PrintRow("Customer", "Fiscal quarter", "Due", "Overdue", "Amount");

  BalType total;
  for (const auto& invoice : kInvoices) {
    DateType32 date;
    Require(StringToDate(invoice.date, &date), "an invoice has no date");
    const DateType32 due = DueDate(date);
    const BalType amount = BalType::String2Dollar(invoice.amount);
    total = BalAdd(total, amount);
    PrintRow(invoice.customer, FiscalQuarterOf(date), DateToString(due, kPreferredYearFormat),
             due < reportDate ? fmt::format("{} days", DateMinusDate(reportDate, due)) : "",
             MoneyText(amount, kMoneyCurrencySymbol));
  }
  Require(!total.IsError(), "the invoices do not add up");
  PrintRow("Total", "", "", "", MoneyText(total, kMoneyCurrencySymbol));
}
