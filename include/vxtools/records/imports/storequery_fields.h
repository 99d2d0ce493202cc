// The numbers by which Storequery knows its columns and the kinds of transaction.
//
// A field's high 16 bits name its table. One query may mix the fields of a line with those of its header and
// its account; any other table stands alone.
#pragma once

#include <cstdint>

#include "vxtools/records/imports/entrybase_views.h"

namespace DQE {

using FieldId = uint32_t;

// ---- Transaction headers

inline constexpr FieldId kHeaderNumber = 0x10688;
inline constexpr FieldId kHeaderMainLine = 0x1061F;
inline constexpr FieldId kHeaderDocNumber = 0x10189;
inline constexpr FieldId kHeaderBatch = 0x10089;
inline constexpr FieldId kHeaderIsPosted = 0x10325;
inline constexpr FieldId kHeaderIsMemorized = 0x102DA;

// ---- Transaction lines

inline constexpr FieldId kLineNumber = 0x2061F;
inline constexpr FieldId kLineTransaction = 0x20688;
inline constexpr FieldId kLineView = 0x20695;
inline constexpr FieldId kLineType = 0x20621;
inline constexpr FieldId kLineDate = 0x20686;
inline constexpr FieldId kLineDocNumber = 0x20189;
inline constexpr FieldId kLineAccount = 0x20025;
inline constexpr FieldId kLineItem = 0x2033A;
inline constexpr FieldId kLineInventoryRecord = 0x2026D;
inline constexpr FieldId kLineClearedState = 0x200EC;
inline constexpr FieldId kLineIsMain = 0x2030C;  // True for exactly one line of each transaction.
inline constexpr FieldId kLineIsMemorized = 0x202DA;

// A line's amount may be a quantity, and its quantity may be money. Each is in the one field of its kind.
inline constexpr FieldId kLineAmount = 0x20065;
inline constexpr FieldId kLineAmountAsQuantity = 0x20068;
inline constexpr FieldId kLineQuantity = 0x204BF;
inline constexpr FieldId kLineQuantityAsAmount = 0x204BA;
inline constexpr FieldId kLineCost = 0x200F5;

// A name is in the one of four fields that its kind says.
enum NameKind : int16_t { kCustomerName = 100, kVendorName = 101, kEmployeeName = 102, kOtherName = 103 };
inline constexpr FieldId kLineNameKind = 0x2068D;
inline constexpr FieldId kLineAlternateNameKind = 0x20377;
inline constexpr FieldId kLineCustomer = 0x20141;
inline constexpr FieldId kLineVendor = 0x206D3;
inline constexpr FieldId kLineEmployee = 0x201C1;
inline constexpr FieldId kLineOtherName = 0x203FA;

// The type of a line's account.
inline constexpr FieldId kAccountType = 0x706A0;

// ---- The flag word of a line: its own flags and those of its header

struct FlagField {
  FieldId field;
  int shift;
  uint32_t mask = 1;  // 1 for a flag, 3 for a number of two bits.
};

inline constexpr FieldId kLineIsOpeningBalance = 0x2028D;

// clang-format off
inline constexpr FlagField kFlagFields[] = {
    {kLineClearedState, 0, 3}, {0x202E6, 2}, {kLineIsMain, 3}, {0x2030D, 4}, {0x20328, 5}, {0x202A5, 6},
    {0x202A0, 7}, {kHeaderIsPosted, 8}, {0x202DF, 9}, {0x20302, 10}, {0x204D5, 11, 3}, {0x302F4, 13},
    {0x30289, 14}, {0x20301, 16}, {0x202F5, 17}, {0x202F9, 18}, {0x20333, 19}, {0x102FA, 20}, {0x102D1, 21},
    {0x102B6, 22}, {0x202C0, 23}, {kLineIsOpeningBalance, 24}, {0x202B0, 26}, {0x20291, 27}, {0x20288, 28},
    {0x103EB, 29, 3}, {0x202F3, 31},
};
// clang-format on

// ---- Time activity

inline constexpr FieldId kActivityNumber = 0xA30661;
inline constexpr FieldId kActivityDate = 0xA30660;
inline constexpr FieldId kActivityEmployee = 0xA301C1;
inline constexpr FieldId kActivityVendor = 0xA306D3;
inline constexpr FieldId kActivityOtherName = 0xA303FA;
inline constexpr FieldId kActivityCustomer = 0xA30141;
inline constexpr FieldId kActivityJob = 0xA30344;
inline constexpr FieldId kActivityItem = 0xA3033A;
inline constexpr FieldId kActivityPayItem = 0xA30432;
inline constexpr FieldId kActivityClass = 0xA300E8;
inline constexpr FieldId kActivityWorkCode = 0xA306ED;
inline constexpr FieldId kActivityDuration = 0xA30666;
inline constexpr FieldId kActivityCreated = 0xA30002;
inline constexpr FieldId kActivityModified = 0xA3001B;
inline constexpr FieldId kActivityNote = 0xA3039C;

inline constexpr FlagField kActivityIsPaid = {0xA30329, 0};
inline constexpr FlagField kActivityBillingState = {0xA300BA, 1, 3};
inline constexpr FlagField kActivityIsImported = {0xA302C5, 3};
inline constexpr FlagField kActivityOrigin = {0xA302C6, 4, 7};
inline constexpr FlagField kActivityIsApproved = {0xA3024E, 7};

// ---- Other records that take their numbers from the company file

inline constexpr FieldId kLinkNumber = 0xA6037A;
inline constexpr FieldId kBankTransactionNumber = 0x74069D;

// ---- The editable lists

// The record-number field of a list's table. The names have four tables, one for each type of name.
struct ListTable {
  int32_t list;
  FieldId recordNumber;
  int32_t subKey = 0;  // For the names, 1 more than the type.
};

inline constexpr int32_t kNamesList = 1;
inline constexpr int32_t kAccountsList = 2;

// clang-format off
inline constexpr ListTable kListTables[] = {
    {kNamesList, 0x3E0141, 1}, {kNamesList, 0xB806D3, 2}, {kNamesList, 0x4401C1, 3}, {kNamesList, 0x7703FA, 4},
    {kAccountsList, 0x70025},
    {3, 0x67033A},  {4, 0x2400E8},  {5, 0xA2065A},  {6, 0x980560},  {7, 0x3D0145},  {8, 0x3A0143},
    {9, 0x780422},  {10, 0xB706DA}, {11, 0x6F03A1}, {12, 0x6E039F}, {15, 0x35013D}, {16, 0xE30432},
    {18, 0x68034A}, {21, 0xA40675}, {35, 0x920518}, {41, 0x7C0479}, {42, 0x93051C}, {49, 0x100093},
    {63, 0xE0042B}, {65, 0xAE06AD}, {66, 0xDD0419}, {68, 0x310134}, {69, 0x4901FC}, {70, 0x6C0385},
    {71, 0x990581}, {72, 0x66033E}, {73, 0x7E047B},
};
// clang-format on

// The notes on names, which are their descriptions. As a transaction type, kNotesType is the scope of this
// table.
inline constexpr FieldId kNoteOwner = 0x7304C7;
inline constexpr FieldId kNoteText = 0x730147;
inline constexpr uint32_t kNotesType = 115;

// ---- Scopes

// The type of a view adds that view to a query's scope. The named ones come on top of a scope, and add none.
enum SpecialTransactionTypes : int32_t {
  kNextByDate = -9978,
  kNextByAccount = -9979,
  kPreviousByDate = -9980,
  kPreviousByAccount = -9981,
  kWithMemorized = -10009,  // Without it a query sees no memorized transaction.
  kInTransactionOrder = -10011,
};

constexpr bool HasSpecialType(int32_t view) {
  return view >= kFirstView && view <= kLastView && view != kOpeningBalanceView;
}
constexpr SpecialTransactionTypes SpecialTypeOfView(int32_t view) {
  return static_cast<SpecialTransactionTypes>(view - 9975);
}

// A transaction type adds all its views.
struct TransactionType {
  uint32_t number;
  TViewBitset views;
};

// clang-format off
inline constexpr TransactionType kHeaderTypes[] = {
    {41, {1, 11, 33, 34}}, {32, {3, 16}}, {26, {9, 12, 19}}, {63, {2}}, {90, {4}}, {143, {5}}, {45, {6}},
    {131, {17}}, {71, {24}}, {155, {25}}, {140, {27}}, {133, {7}}, {24, {14}}, {22, {15, 35}}, {75, {8}},
    {79, {18}}, {222, {20}}, {218, {21, 30, 31, 32}}, {216, {22, 23, 28}}, {94, {29}}, {168, {26}}, {87, {36}},
};
// clang-format on
inline constexpr TransactionType kPayrollLineTypes[] = {
    {217, {22, 23, 28}}, {223, {20}}, {219, {21, 30, 31, 32}}};

}  // namespace DQE
