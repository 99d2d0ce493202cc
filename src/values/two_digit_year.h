// The window through which a year of two digits is widened. It slides with the clock: it holds the hundred
// years that end 29 years from now, and stops sliding once it has reached 2000 to 2099.
#pragma once

// Widens a `year` from 0 to 99, and answers whether the year can be accepted as typed with `typedDigits`
// digits. 100 to 1900 are refused and left alone; a year below 0 or above 9999 is refused and becomes the
// current year.
bool WindowTwoDigitYear(int& year, int typedDigits);

// Whether the last two digits of `year` widen to `year` again.
bool IsTwoDigitYearUnambiguous(int year);

// Those two digits if they do, else the whole year.
inline int ShortenedYear(int year) { return IsTwoDigitYearUnambiguous(year) ? year % 100 : year; }
