// Dates from what users type and files hold. (A date field's own parser is DateType32::m_StringToDate.)
//
// The texts hold three numbers with anything but digits between them, and nothing around. Years 0 to 99 are
// widened as DateType32::SetYear does; any other year must lie from 1901 to 9999. A failure leaves `*date` as
// it was.
#pragma once

#include "vxtools/export.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/date_type.h"

// Finds the order from the numbers where only one makes sense ("25/3/2024"), and else takes the locale's.
// With a null `date` it only checks the text.
VXTOOLS_API bool StringToDate(const char* text, DateType32* date);

// Reads the numbers in the order of `layout`: one of the numeric ones, bar kDateMDYearUnpadded. Three zeros
// are the null date.
VXTOOLS_API bool StringToDateFormat(const char* text, DateType32* date, DateFormatTag layout);

// The same for a text of fixed width: 8 or 10 characters when `separated`, else 6 or 8 digits ("03052024").
// Another length fails a check, but is still tried. The answer is the null date on failure.
VXTOOLS_API DateType32 StringToDateFormat(const char* text, DateFormatTag layout, bool separated);

// The keys of the numeric pad, as date fields report them.
inline constexpr int kKeypadMinusKey = 273;
inline constexpr int kKeypadPlusKey = 274;

// Applies a key pressed in a date field, and answers whether it is one of these (letters in either case):
//
//   -  +  =   a day back, on             T      today
//   [  ]      a week back, on            W  K   first, last day of the WeeK
//   ;  '      a month back, on           M  H   first, last day of the MontH
//                                        Y  R   first, last day of the YeaR
//
// A date that is such a first or last day already moves to the next one in that direction.
VXTOOLS_API bool HandleDateKey(DateType32* date, int key);
