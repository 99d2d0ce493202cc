#include "vxtools/values/date_crit.h"

#include <algorithm>
#include <limits>

#include "values/date_settings.h"
#include "values/periods.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/system_time.h"

namespace {

enum class Unit { kDay, kWeek, kMonth, kQuarter, kYear };

enum class Extent {
  kWhole,
  kToDate,   // From the period's start to the day that is to it as today is to the present period.
  kThrough,  // Everything up to the period's end.
};

struct RelativePeriod {
  DateCritKind kind;
  Unit unit;
  int offset;  // -1 last, 0 this, 1 next.
  Extent extent;
};

constexpr RelativePeriod kRelativePeriods[] = {
    {kYesterday, Unit::kDay, -1, Extent::kWhole},
    {kToday, Unit::kDay, 0, Extent::kWhole},
    {kThroughToday, Unit::kDay, 0, Extent::kThrough},

    {kLastWeek, Unit::kWeek, -1, Extent::kWhole},
    {kThisWeek, Unit::kWeek, 0, Extent::kWhole},
    {kNextWeek, Unit::kWeek, 1, Extent::kWhole},
    {kLastWeekToDate, Unit::kWeek, -1, Extent::kToDate},
    {kThisWeekToDate, Unit::kWeek, 0, Extent::kToDate},
    {kThroughLastWeek, Unit::kWeek, -1, Extent::kThrough},
    {kThroughThisWeek, Unit::kWeek, 0, Extent::kThrough},

    {kLastMonth, Unit::kMonth, -1, Extent::kWhole},
    {kThisMonth, Unit::kMonth, 0, Extent::kWhole},
    {kNextMonth, Unit::kMonth, 1, Extent::kWhole},
    {kLastMonthToDate, Unit::kMonth, -1, Extent::kToDate},
    {kThisMonthToDate, Unit::kMonth, 0, Extent::kToDate},
    {kThroughLastMonth, Unit::kMonth, -1, Extent::kThrough},
    {kThroughThisMonth, Unit::kMonth, 0, Extent::kThrough},

    {kLastQuarter, Unit::kQuarter, -1, Extent::kWhole},
    {kThisQuarter, Unit::kQuarter, 0, Extent::kWhole},
    {kNextQuarter, Unit::kQuarter, 1, Extent::kWhole},
    {kLastQuarterToDate, Unit::kQuarter, -1, Extent::kToDate},
    {kThisQuarterToDate, Unit::kQuarter, 0, Extent::kToDate},
    {kThroughLastQuarter, Unit::kQuarter, -1, Extent::kThrough},
    {kThroughThisQuarter, Unit::kQuarter, 0, Extent::kThrough},

    {kLastYear, Unit::kYear, -1, Extent::kWhole},
    {kThisYear, Unit::kYear, 0, Extent::kWhole},
    {kNextYear, Unit::kYear, 1, Extent::kWhole},
    {kLastYearToDate, Unit::kYear, -1, Extent::kToDate},
    {kThisYearToDate, Unit::kYear, 0, Extent::kToDate},
    {kThroughLastYear, Unit::kYear, -1, Extent::kThrough},
    {kThroughThisYear, Unit::kYear, 0, Extent::kThrough},
};

// The periods around today in one type of calendar.
class PeriodsAroundToday {
 public:
  // In a criterion an unknown type is fiscal, where the rest of the calendar takes it for the calendar year.
  explicit PeriodsAroundToday(CalendarTypeTag type)
      : m_today(GetSystemDate()),
        m_firstMonth(FirstMonthOfYear(type == kCalendarYear || type == kIncomeTaxYear ? type : kFiscalYear)) {
  }

  DateType32 Start(Unit unit, int offset) const { return Edge(unit, offset, false); }
  DateType32 End(Unit unit, int offset) const { return Edge(unit, offset, true); }

  // Today, or with a negative offset the same day of the last period.
  DateType32 SameDay(Unit unit, int offset) const {
    DateType32 date = m_today;
    if (offset < 0) StepBack(&date, unit);
    const bool toMonthEnd = unit == Unit::kYear && GetDateSettings().yearToDateByFullMonths;
    return toMonthEnd ? LastDateOfMonth(DateToMonth(date)) : date;
  }

 private:
  static void StepBack(DateType32* date, Unit unit) {
    switch (unit) {
      case Unit::kDay: return DecDate(date);
      case Unit::kWeek: return SameDayLastWeek(date);
      case Unit::kMonth: return SameDayLastMonth(date);
      case Unit::kQuarter: return SameDayLastQtr(date);
      case Unit::kYear: return SameDayLastYear(date);
    }
  }

  DateType32 Edge(Unit unit, int offset, bool end) const {
    switch (unit) {
      case Unit::kDay: return DateAdd(m_today, offset);
      case Unit::kWeek: return WeekToDate(DateToWeek(m_today) + offset, end);
      case Unit::kMonth: return MonthToDate(DateToMonth(m_today) + offset, end);
      case Unit::kQuarter:
        return QuarterEdge(QuarterNumber(m_today, m_firstMonth) + offset, m_firstMonth, end);
      case Unit::kYear: break;
    }
    // A year that would begin before the calendar does begins with it, and still lasts twelve months.
    const int year = m_today.GetYear() - (m_today.GetMonth() < m_firstMonth) + offset;
    const int32_t openingMonth = std::max((year - kLowYear) * kMonthsPerYear + m_firstMonth - 1, 0);
    return MonthToDate(end ? openingMonth + kMonthsPerYear - 1 : openingMonth, end);
  }

  DateType32 m_today;
  int m_firstMonth;
};

void Expand(const RelativePeriod& period, DateCritTag* crit) {
  const PeriodsAroundToday periods(crit->calendarType);
  crit->from = period.extent == Extent::kThrough ? NullDate() : periods.Start(period.unit, period.offset);
  crit->to = period.extent == Extent::kToDate ? periods.SameDay(period.unit, period.offset)
                                              : periods.End(period.unit, period.offset);
}

DateCritTag Expanded(DateCritTag crit) {
  ExpandDateCrit(&crit);
  return crit;
}

// A null from-date sorts before every date as it is; a null to-date has to be made to sort after them.
uint32_t UpperBound(const DateCritTag& range) {
  return range.to.IsZero() ? std::numeric_limits<uint32_t>::max() : range.to.Get();
}

bool Contains(const DateCritTag& outer, const DateCritTag& inner) {
  return outer.from <= inner.from && UpperBound(outer) >= UpperBound(inner);
}

bool NameTheSamePeriod(const DateCritTag& a, const DateCritTag& b) {
  if (a.kind != b.kind || a.kind == kExplicitRange) return false;
  return a.calendarType == b.calendarType || (a.from == b.from && a.to == b.to);
}

// Moves a range of whole periods back by its own length.
void StepBackPeriods(DateType32* from, DateType32* to, int32_t (*numberOf)(DateType32),
                     DateType32 (*edgeOf)(int32_t, bool)) {
  const int32_t first = numberOf(*from);
  const int32_t count = numberOf(*to) - first + 1;
  *from = edgeOf(first - count, false);
  *to = edgeOf(first - 1, true);
}

}  // namespace

void ExpandDateCrit(DateCritTag* crit) {
  if (crit->kind == kAllDates) {
    crit->from = crit->to = NullDate();
  } else if (crit->kind == kNextFourWeeks) {
    const PeriodsAroundToday periods(crit->calendarType);
    crit->from = periods.Start(Unit::kWeek, 0);
    crit->to = periods.End(Unit::kWeek, 3);
  } else if (crit->kind == kThisYearToLastMonth) {
    const PeriodsAroundToday periods(crit->calendarType);
    crit->from = periods.Start(Unit::kYear, 0);
    crit->to = std::max(crit->from, periods.End(Unit::kMonth, -1));
  } else if (const auto* period = std::ranges::find(kRelativePeriods, crit->kind, &RelativePeriod::kind);
             period != std::end(kRelativePeriods)) {
    Expand(*period, crit);
  }
}

bool DateCritAnd(DateCritTag* result, const DateCritTag* a, const DateCritTag* b) {
  const DateCritTag rangeA = Expanded(*a);
  const DateCritTag rangeB = Expanded(*b);
  if (NameTheSamePeriod(rangeA, rangeB)) {
    *result = *a;
  } else if (Contains(rangeA, rangeB)) {
    *result = *b;
  } else if (Contains(rangeB, rangeA)) {
    *result = *a;
  } else {
    result->kind = kExplicitRange;
    result->from = std::max(rangeA.from, rangeB.from);
    result->to = UpperBound(rangeA) < UpperBound(rangeB) ? rangeA.to : rangeB.to;
    if (result->from > result->to) {
      *result = {.calendarType = result->calendarType};
      return false;
    }
  }
  return true;
}

void GenericPrevPeriod(DateType32* from, DateType32* to) {
  constexpr int kMidMonth = 15;
  const bool opensMonth = from->GetDay() == 1;
  const bool closesMonth = IsLastDayOfMonth(*to);

  // Years and quarters, of whatever type, need no case of their own: they are runs of whole months.
  if (opensMonth && closesMonth) {
    StepBackPeriods(from, to, DateToMonth, MonthToDate);
  } else if ((opensMonth && to->GetDay() == kMidMonth) || (from->GetDay() == kMidMonth + 1 && closesMonth)) {
    StepBackPeriods(from, to, DateToHalfMonth, HalfMonthToDate);
  } else {
    StepBackPeriods(from, to, Date2JDate, [](int32_t day, bool) { return JDate2Date(day); });
  }
}
