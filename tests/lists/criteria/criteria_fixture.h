/*
 * Gives the criteria tests an open company, a log of reports and short ways to build and print
 * dates, bitmaps and element codes. Two tables tie each record slot to its list and to the form
 * slot that feeds it. Derived fixtures release their members before the company closes.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxtools/lists/criteria/criteria_editing.h"
#include "vxtools/lists/imports/items.h"

using namespace VxEnumerations;
using Host::AddElement;
using Support::Money;

struct FormDeleter {
  void operator()(TCritEditTag* form) const { TCritEditDelete(form); }
};
using FormPtr = std::unique_ptr<TCritEditTag, FormDeleter>;
using CritPtr = std::unique_ptr<TCritType>;

inline FormPtr NewForm() { return FormPtr(TCritEditNew()); }

// 20240305 is 5 March 2024.
constexpr DateType32 Day(int digits) {
  return DateType32::FromFields(digits / 10000, digits / 100 % 100, digits % 100);
}
constexpr int Digits(DateType32 date) {
  return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}
constexpr DateCritTag Days(int from, int to) {
  return {.kind = kExplicitRange, .from = Day(from), .to = Day(to)};
}

// The caller owns the result, usually by storing it in a slot whose form or record then frees it.
inline VBitMapTag* BitsOf(std::initializer_list<int32_t> recNums) {
  VBitMapTag* bits = InitBitMap(32);
  for (const int32_t recNum : recNums) SetBitN(bits, recNum);
  return bits;
}

// Such as "(1, 5)".
inline std::string Listed(const VBitMapTag* bits) {
  return bits ? ConvertCritBitsToInString(bits).c_str() : "none";
}

// Element codes follow the fixed entries of a list: if there were 10 of those, record 1 would have
// code 10 and record 2 code 11.
inline uint32_t CodeOf(EdListTypeType list, int32_t recNum) {
  return EdListCritHowMany(EdListTypeToList(list), kWholeList) + recNum - 1;
}

// By slot of the record.
inline constexpr int kListOfRecordSlot[] = {1,  1,  3, 2, 4,  6, 11, 21, 7, 8,  9,  18, 20,
                                            17, 24, 3, 2, 27, 2, 2,  2,  2, 32, 35, 2};
// Record slots 2, 3 and 4, for instance, are fed by form slots 4, 2 and 3; from 12 on the numbers
// agree.
inline constexpr int kFormSlotOfRecordSlot[] = {0,  1,  4,  2,  3,  6,  7,  8,  5,  10, 11, 9, 12,
                                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

class CriteriaTest : public testing::Test {
 protected:
  CriteriaTest() { log.takesReports = true; }

  static size_t LiveBlocks() { return Util::GetMemoryManager().LiveBlockCount(); }

  Support::OpenCompany company;
  Support::EventRecorder log;
};
