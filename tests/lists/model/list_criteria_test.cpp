/*
 * Checks how criteria select accounts: by a code for all, a group or one element, by a bit string,
 * or by a kind. A fixture fills a list with five accounts, and Selected sends a form's criterion
 * through conversion and matching and gives the chosen record numbers as digits. The tests compare
 * those digits for single criteria and for what EdListCritAnd leaves of two. A separate table
 * checks the account type of each kind.
 */
#include "vxtools/lists/imports/list_criteria.h"

#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/lists.h"
#include "vxtools/lists/criteria/account_kinds.h"

namespace {

using namespace VxEnumerations;
using Host::AddElement;

class ListCriteria : public testing::Test {
 protected:
  static constexpr uint32_t kAssets = kCritFirstGroup + 1, kBanks = kCritFirstGroup + 3;

  ListCriteria() {
    AddElement<CAccnt>("Bank");
    AddElement<CAccnt>("Bank:Savings");
    AddElement<CAccnt>("Bank:Savings:Tax");
    AddElement<CAccnt>("Van", [](AccntType& account) { account.type = kFixedAssetAccount; });
    AddElement<CAccnt>("Rent", [](AccntType& account) { account.type = kExpenseAccount; });
  }

  // Element codes start at the count that EdListCritHowMany gives, which is the code of element 1.
  uint32_t CodeOf(int32_t recNum) const { return EdListCritHowMany(list, kWholeList) + recNum - 1; }

  // The record numbers, as digits, that a form's criterion selects once it is converted.
  std::string Selected(const EdListCritTag& form, uint16_t levels = 0) const {
    EdListCritTag crit;
    EdListCritEditToCrit(&crit, &form, kAccountList, 0);
    std::string digits;
    for (const int32_t recNum : Support::RecNums(list)) {
      const CAccnt account(recNum);
      // The second test lets descendants in: with Bank chosen and one level, Savings joins it but
      // Tax does not, giving 12.
      if (EdListCritIsRecNumIn(&crit, &account, kAccountList) ||
          EdListCritIsChildIn(list, levels, &crit, &account))
        digits += std::to_string(recNum);
    }
    EdListCritFree(&crit);
    return digits;
  }

  // Declared before list, so the company is open when the pointer is fetched and the constructor
  // body adds the accounts.
  Support::OpenCompany company;
  EdListTag* list = GetAccntListPtr();
};

TEST_F(ListCriteria, CodesNameAllAGroupOrOneElement) {
  EXPECT_EQ(Selected({}), "12345");
  EXPECT_EQ(Selected({.code = kAssets}), "1234");
  EXPECT_EQ(Selected({.code = CodeOf(1)}), "1");
  EXPECT_EQ(Selected({.code = CodeOf(1)}, 1), "12");
  EXPECT_EQ(Selected({.code = kCritSelection}), "");

  EdListCritTag banks = {.code = kCritSelection, .bits = EdListSingleToBitString(list, kBanks)};
  EXPECT_EQ(GetBitMapSize(banks.bits), 6);
  EXPECT_EQ(Selected(banks), "123");
  EdListCritFree(&banks);
}

TEST_F(ListCriteria, AndKeepsWhatBothSelect) {
  const EdListCritTag all, assets = {.code = kAssets}, van = {.code = CodeOf(4)}, rent = {.code = CodeOf(5)};
  EdListCritTag result;
  EXPECT_TRUE(EdListCritAnd(list, kWholeList, &result, &all, &assets));
  EXPECT_EQ(result.code, kAssets);
  // The result is also an operand here, so it must be read before it is replaced.
  EXPECT_TRUE(EdListCritAnd(list, kWholeList, &result, &result, &van));
  EXPECT_EQ(Selected(result), "4");
  // False means that nothing is in both; the result then selects no account.
  EXPECT_FALSE(EdListCritAnd(list, kWholeList, &result, &rent, &result));
  EXPECT_EQ(Selected(result), "");
  EdListCritFree(&result);
}

TEST_F(ListCriteria, AndNarrowsAGroupOfAccounts) {
  const EdListCritTag cashFlow = {.kind = kAccntCritCashFlow}, banks = {.kind = kAccntCritBankAndUndeposited};
  const EdListCritTag savings = {.code = CodeOf(2)}, rent = {.code = CodeOf(5)};
  EdListCritTag result;
  EXPECT_TRUE(EdListCritAnd(list, kWholeList, &result, &savings, &cashFlow));
  EXPECT_EQ(Selected(result), "2");
  EXPECT_EQ(result.kind, 0);  // Or the search would put the whole group back.
  EXPECT_TRUE(EdListCritAnd(list, kWholeList, &result, &cashFlow, &banks));
  EXPECT_EQ(Selected(result), "123");
  EXPECT_FALSE(EdListCritAnd(list, kWholeList, &result, &cashFlow, &rent));
  EdListCritFree(&result);
}

TEST(AccountKinds, EachHasItsType) {
  // The position in the table is the kind: kind 3 has type 0.
  const int types[] = {17, 18, 19, 0,  1,  2,  3,  4,  20, 21, 22, 5,  6,  7,  8,  23, 9,  24, 25,
                       26, 10, 11, 12, 27, 13, 14, 28, 29, 30, 32, 33, 34, 35, 31, 36, 15, 37};
  for (int kind = 0; const int type : types)
    EXPECT_EQ(AccntCritTypeToAccntType(AccntCritTypeType(kind++)), type);
}

}  // namespace
