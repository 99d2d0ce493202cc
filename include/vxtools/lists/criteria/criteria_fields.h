// The fields that the criteria record (TCritType) and its editable form (TCritEditTag) both have.
//
// Those that are only numbered mean something to the application alone: here they are stored, copied,
// compared and combined. Texts end with a NUL within their size.
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/records/imports/lists.h"
#include "vxtools/values/check_amount.h"
#include "vxtools/values/date_type.h"

// Each has this many list criteria, but in an order of its own.
inline constexpr int kListCritSlots = 25;

// The values of `code1` and `code2` that select everything. kCode1Most selects all but kCode1Excluded.
inline constexpr uint16_t kCode1Any = 32002;
inline constexpr uint16_t kCode1Most = 32001;
inline constexpr uint16_t kCode1Excluded = 32000;
inline constexpr uint16_t kCode2Any = 9950;

// The neutral value of the choice in bits 7 and 8 of a record's `flags1`.
inline constexpr uint8_t kFlagBits7To8Any = 2;

// A `sourceNameMode`.
inline constexpr uint8_t kNoDupSourceName = 1;

using CritTextVector = std::vector<Util::TString>;

// Those by which records are compared exactly, including what a text has after its NUL.
struct CritExactFields {
  bool operator==(const CritExactFields&) const = default;

  // Document numbers are ordered by DocCompare. One without a to-number stands for itself.
  char docNumFrom[21] = {};
  char docNumTo[21] = {};
  uint32_t numberFrom = 0;
  uint32_t numberTo = 0;
  DateType32 range9From;
  DateType32 range9To;

  uint8_t amountMode = kAmountAny;  // An AmountMode, for `amount1` and `amount2`.
  char paid = 0;
  uint8_t sourceNameMode = 0;
  uint16_t code1 = kCode1Any;
  uint16_t code2 = kCode2Any;
  uint32_t mask1 = 0;

  // These three belong together.
  uint32_t long9 = 0;
  uint16_t word1 = 0;
  char text17[41] = {};

  char customFieldText[TOT_CUSTOM_FIELDS_LABELS][31] = {};  // By custom-field slot.
  char selectorText[26] = {};
  char text1[100] = {}, text2[100] = {}, text3[100] = {}, text4[100] = {};
  char text5[32] = {}, text6[22] = {}, text7[14] = {}, text8[13] = {}, text9[13] = {};
  char text10[101] = {}, text11[72] = {}, text12[14] = {};
  char text14[21] = {}, text15[21] = {}, text16[21] = {};

  uint8_t opt2 = 0, opt3 = 0, opt9 = 0, opt10 = 0, opt12 = 0, opt13 = 0, opt14 = 0, opt15 = 0;
  uint8_t opt16 = 0, opt17 = 0, opt18 = 0, opt19 = 0, opt20 = 0, opt21 = 0, opt22 = 0, opt23 = 0;
};

// Of these, only the three amounts count when records are compared.
struct CritLooseFields {
  BalType amount1 = BalType::Empty();
  BalType amount2 = BalType::Empty();
  BalType amount3 = BalType::Empty();
  uint8_t amount3Mode = kAmountAny;

  char text18[30] = {}, text19[30] = {};
  uint8_t opt25 = 0, opt26 = 0, opt27 = 0, opt28 = 0;
};
