// Dates and date criteria on character streams.

#include <istream>
#include <ostream>
#include <string>

#include "vxtools/values/date_crit.h"
#include "vxtools/values/date_type.h"

namespace {

// Takes one word without looking at it, so labels must stay single words and lines must be read in
// the order they were written.
std::istream& SkipLabel(std::istream& in) {
  std::string label;
  return in >> label;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const DateType32& date) {
  out << "Month " << date.GetMonth() << std::endl;
  out << "Day " << date.GetDay() << std::endl;
  return out << "Year " << date.GetYear() << std::endl;
}

// Each field is stored if its number could be read. After a failure the stream refuses further
// reads, so the remaining fields keep their old values.
std::istream& operator>>(std::istream& in, DateType32& date) {
  int number = 0;
  if (SkipLabel(in) >> number) date.SetMonth(number);
  if (SkipLabel(in) >> number) date.SetDay(number);
  if (SkipLabel(in) >> number) date.SetYear(number);
  return in;
}

std::ostream& operator<<(std::ostream& out, const DateCritTag& crit) {
  out << "DateMacro " << int{crit.kind} << std::endl;
  out << "DateCalendarType " << int{crit.calendarType} << std::endl;
  // The line break after the label does no harm on reading, since extraction skips white space.
  out << "LowDate " << std::endl << crit.from;
  return out << "HighDate " << std::endl << crit.to;
}

std::istream& operator>>(std::istream& in, DateCritTag& crit) {
  // An enum has no extraction of its own, so the number is read first and then cast.
  int16_t number = 0;
  if (SkipLabel(in) >> number) crit.kind = static_cast<DateCritKind>(number);
  if (SkipLabel(in) >> number) crit.calendarType = static_cast<CalendarTypeTag>(number);
  SkipLabel(in) >> crit.from;
  return SkipLabel(in) >> crit.to;
}
