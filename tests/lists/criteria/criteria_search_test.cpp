// Expanding and normalising a record, and the questions that are asked of criteria.
#include "vxtools/lists/criteria/criteria_search.h"

#include <fmt/format.h>

#include "criteria_fixture.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/criteria/account_groups.h"
#include "vxtools/lists/criteria/criteria_questions.h"
#include "vxtools/lists/criteria/link_types.h"

namespace {

// Sets up eight accounts whose names match the record numbers they receive, so an expected list
// such as (1, 3) can be read against the constructor. The payroll preferences point to accounts 6,
// 7 and 8, and once to 99, which does not exist and must not turn up in a result.
class CriteriaOnAccounts : public CriteriaTest {
 protected:
  CriteriaOnAccounts() {
    Add("1", kBankAccount);
    Add("2", kReceivableAccount);
    Add("3", kOtherCurrentAssetAccount, kUndepositedFundsAccount);
    Add("4", kPayableAccount);
    Add("5", kOtherCurrentLiabilityAccount, kSalesTaxPayableAccount);
    Add("6", kExpenseAccount);
    Add("7", kOtherCurrentLiabilityAccount);
    Add("8", kExpenseAccount);

    PrefsTag& preferences = *PrefGetPrefHandle();
    preferences.SetPRWage(0, 6);
    preferences.SetPRWage(1, 99);
    preferences.SetPRWH(4, 7);
    preferences.SetPRTax(9, 8);
  }

  static void Add(const char* name, AccntTypeType type, SpecialAccountTypeType special = kOrdinaryAccount) {
    AddElement<CAccnt>(name, [&](AccntType& account) { account.type = type, account.special = special; });
  }
};

TEST_F(CriteriaOnAccounts, ComputedGroupsBecomeBits) {
  // Kind 29 collects the bank, receivable, undeposited funds and payable accounts; 35 the bank and
  // undeposited funds; 36 the payable and sales tax payable; 34 those named in the payroll
  // preferences.
  const std::pair<int8_t, const char*> groups[] = {
      {29, "(1, 2, 3, 4)"}, {35, "(1, 3)"}, {36, "(4, 5)"}, {34, "(6, 7, 8)"}};
  for (const auto& [kind, accounts] : groups) {
    TCritType crit;
    crit.listCrit[0].kind = 30;
    crit.listCrit[1].kind = crit.listCrit[2].kind = kind;
    FillTCritBits(&crit);
    EXPECT_EQ(Listed(crit.listCrit[1].bits), accounts);
    // Nine bits, 0 to 8, are just enough for record numbers up to 8.
    EXPECT_EQ(GetBitMapSize(crit.listCrit[1].bits), 9);
    // The kind is cleared once its bits exist. Kind 30 is not such a group, and slot 2 holds
    // items, so both stay as they were.
    EXPECT_TRUE(crit.listCrit[1].kind == 0 && crit.listCrit[0].kind == 30 && crit.listCrit[2].kind == kind);
  }

  const Util::Block<VBitMapTag> bits(BitsOf({20}));
  // Each call adds to the bitmap it is given, so 20 survives and the results pile up from line to
  // line: first 7, then 6, then 1 and 3.
  EXPECT_EQ(Listed(CreatePayrollAccntBits(bits.get(), false, true, false)), "(7, 20)");
  EXPECT_EQ(Listed(CreatePayrollAccntBits(bits.get(), true, false, false)), "(6, 7, 20)");
  EXPECT_EQ(Listed(CreateBankUFAccntBits(bits.get())), "(1, 3, 6, 7, 20)");
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_F(CriteriaOnAccounts, BitsThatAreReplacedAreReportedAndFreed) {
  const size_t blocks = LiveBlocks();
  {
    TCritType crit;
    // Slot 0 has bits, a code and a kind at once. The group of the kind is what remains, and the
    // bits that lost their place must be freed.
    crit.listCrit[0] = {.code = CodeOf(kAccountList, 2), .bits = BitsOf({9}), .kind = 36};
    // The flag keeps the code from being turned into bits, although it names an existing account.
    crit.listCrit[1] = {.code = CodeOf(kAccountList, 2), .flags = kCritKeepCode};
    crit.listCrit[2] = {.code = kCritSelection};
    FillTCritBits(&crit);
    EXPECT_EQ(Listed(crit.listCrit[0].bits), "(4, 5)");
    EXPECT_EQ(log.Count("C = 146"), 2);
    EXPECT_TRUE(crit.listCrit[1].code == CodeOf(kAccountList, 2) && !crit.listCrit[1].bits);
    EXPECT_EQ(crit.listCrit[2].code, kCritSelection);
  }
  EXPECT_EQ(LiveBlocks(), blocks);
}

TEST_F(CriteriaOnAccounts, TellWhichTypesTheyLetIn) {
  const auto typesOf = [](const EdListCritTag& slot) {
    const FormPtr form = NewForm(), source = NewForm();
    form->listCrit[0] = slot;
    // The first form takes over the bits of the slot, so the second needs a copy of its own;
    // otherwise both would free the same bitmap.
    EdListCritCopy(&source->listCrit[1], &slot);
    std::string types;
    for (uint16_t type = 0; type <= kNonPostingAccount; ++type) {
      types += AccntCritInCrit(form.get(), type) ? 'y' : '-';
      EXPECT_EQ(SourceAccntCritInCrit(source.get(), type), types.back() == 'y');
    }
    return types;
  };
  EXPECT_EQ(typesOf({}), "yyyyyyyyyyyyyyy-");
  // Account 2 is a receivable, type 1, and account 8 an expense, type 12. There is no account 30,
  // so it adds no type.
  EXPECT_EQ(typesOf({.code = kCritSelection, .bits = BitsOf({2, 8, 30})}), "-y----------y---");
  EXPECT_EQ(typesOf({.code = kCritFirstGroup + 1}), "yyyyy-----------");
  EXPECT_EQ(typesOf({.code = CodeOf(kAccountList, 1)}), "y---------------");
  EXPECT_EQ(typesOf({.code = CodeOf(kAccountList, 4)}), "-----y----------");
  EXPECT_FALSE(log.Has("C = 153"));
  // A code that is neither a group nor an element here is reported and lets in type 0 alone.
  EXPECT_EQ(typesOf({.code = 2}), "y---------------");
  EXPECT_TRUE(log.Has("C = 153"));
}

using CriteriaSearch = CriteriaTest;

TEST_F(CriteriaSearch, NameCriterionTellsWhichTypesItLetsIn) {
  for (const int type : {kVendorName, kCustomerName, kOtherName}) {
    AddElement<CName>(std::to_string(type), [&](NameType& name) { name.type = type; });
  }
  const auto typesOf = [](const EdListCritTag& slot) {
    const FormPtr form = NewForm();
    form->listCrit[2] = slot;
    std::string types;
    for (int type = 0; type <= kAnyName; ++type) types += NameCritInCrit(form.get(), type) ? 'y' : '-';
    return types;
  };
  EXPECT_EQ(typesOf({}), "yyyyy");
  // Record numbers follow the order of creation, so 2 is the customer, type 0, and 3 the other
  // name, type 3. The vendor, record 1, is left out.
  EXPECT_EQ(typesOf({.code = kCritSelection, .bits = BitsOf({2, 3})}), "y--y-");
  EXPECT_EQ(typesOf({.code = kCritFirstGroup + kAnyName}), "----y");
  EXPECT_EQ(typesOf({.code = CodeOf(kNameList, 1)}), "-y---");
}

TEST_F(CriteriaSearch, ThirteenSlotsAreExpanded) {
  AddElement<CAccnt>("A"), AddElement<CItem>("A"), AddElement<CName>("A"), AddElement<CClass>("A");
  AddElement<CCustType>("A"), AddElement<CVendorType>("A"), AddElement<CCPayItem>("A");
  TCritType crit;
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    crit.listCrit[slot].code = CodeOf(EdListTypeType{kListOfRecordSlot[slot]}, 1);
  }
  FillTCritBits(&crit);

  // Slots outside this set keep their code and get no bits, even where their list is the same:
  // slot 2 is expanded, slot 15 is not.
  const std::set expanded = {0, 1, 2, 3, 4, 9, 10, 11, 18, 19, 20, 21, 24};
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    EXPECT_EQ(Listed(crit.listCrit[slot].bits), expanded.contains(slot) ? "(1)" : "none") << slot;
    EXPECT_EQ(crit.listCrit[slot].code == 0, expanded.contains(slot)) << slot;
  }
  // Use of a list is judged by what the slot still says, not by its bits, so the question has to
  // be asked before the expansion.
  EXPECT_FALSE(CritUsesEdList(&crit, kAccountList, 0, 0));
}

TEST_F(CriteriaSearch, EachSlotUsesItsList) {
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    const FormPtr form = NewForm();
    form->listCrit[kFormSlotOfRecordSlot[slot]].code = 50;
    const CritPtr crit(EditToCrit(form.get()));
    // These three slots restrict names by way of their type. The record does not report their list
    // as used, while the form reports both that list and the name list.
    const bool isNameType = slot == 9 || slot == 10 || slot == 12;

    for (int type = -1; type <= kEdListIdLimit; ++type) {
      SCOPED_TRACE(fmt::format("slot {}, list {}", slot, type));
      const bool isItsList = type == kListOfRecordSlot[slot];
      EXPECT_EQ(CritUsesEdList(crit.get(), EdListTypeType{type}, 0, 0), isItsList && !isNameType);
      EXPECT_EQ(CritEditUsesEdList(form.get(), EdListTypeType{type}, 0, 0),
                isItsList || (isNameType && type == 2));
    }
    EXPECT_EQ(TCritDupSourceNameRequired(crit.get()), isNameType || slot == 3) << slot;
  }
}

TEST_F(CriteriaSearch, SomeKindsOfItemCriterionMindAChangeOfType) {
  // A change matters for kind 2 when it leads from type 2 to 0, but not from 0 to 1. An unchanged
  // type does not matter, and kind 3 ignores even the change from 2 to 0.
  const struct {
    int8_t kind;
    char from, to;
    bool uses;
  } cases[] = {{2, 2, 0, true},  {9, 1, 3, true},  {10, 2, 3, true},
               {2, 2, 2, false}, {2, 0, 1, false}, {3, 2, 0, false}};
  for (const auto& [kind, from, to, uses] : cases) {
    const FormPtr form = NewForm();
    form->listCrit[4].kind = kind;
    EXPECT_EQ(CritEditUsesEdList(form.get(), kItemList, from, to), uses);
    EXPECT_EQ(CritUsesEdList(CritPtr(EditToCrit(form.get())).get(), kItemList, from, to), uses);
    EXPECT_FALSE(CritEditUsesEdList(form.get(), kNameList, from, to));
  }
}

TEST_F(CriteriaSearch, SourceNameIsNeededWhileNamesAreRestricted) {
  const auto isRequired = [](int slot, const EdListCritTag& restriction, uint8_t mode = 0) {
    TCritType crit;
    crit.listCrit[slot] = restriction;
    crit.sourceNameMode = mode;
    return TCritDupSourceNameRequired(&crit);
  };
  EXPECT_TRUE(isRequired(3, {.kind = -1}) && isRequired(3, {.flags = 1}, 2));
  // An empty bitmap still counts as a restriction, since it is the pointer that matters and not
  // the number of bits set.
  EXPECT_TRUE(isRequired(9, {.flags = 4}) && isRequired(12, {.bits = BitsOf({})}));
  // Mode 1 switches the need off: the code in slot 3 would otherwise call for the source name.
  EXPECT_FALSE(isRequired(9, {.kind = 1}) || isRequired(3, {.flags = 8}) || isRequired(3, {.code = 5}, 1));
}

TEST_F(CriteriaSearch, LinkTypeMasks) {
  // The arguments end with 0. Types 3, 5 and 31 give 0x8 + 0x20 + 0x80000000; the other mode
  // returns the complement of such a mask.
  EXPECT_EQ(SetLinkTypeCritBits(kOnlyListedLinkTypes, 3, 5, 31, 0), 0x80000028u);
  EXPECT_EQ(SetLinkTypeCritBits(LinkBitsCritTag{0}, 3, 0), ~0x8u);
  EXPECT_EQ(SetLinkTypeCritBits(kOnlyListedLinkTypes, 0), 0u);
  // The masks 0 and all ones let everything in before the type is looked at, so even 40 passes
  // without a report.
  EXPECT_TRUE(LinkTypeInCritBits(LinkTypeType{4}, 0) && LinkTypeInCritBits(LinkTypeType{40}, ~0u));
  EXPECT_TRUE(LinkTypeInCritBits(LinkTypeType{3}, 0x28));
  EXPECT_FALSE(LinkTypeInCritBits(LinkTypeType{4}, 0x28));
  EXPECT_THAT(log.Texts(), testing::IsEmpty());

  // Types outside 1 to 31 have no bit. They are reported and skipped, and the remaining 1 gives
  // the mask 2. The two queries below add the other two reports.
  EXPECT_EQ(SetLinkTypeCritBits(kOnlyListedLinkTypes, 32, -1, 1, 0), 2u);
  EXPECT_FALSE(LinkTypeInCritBits(LinkTypeType{32}, 1) || LinkTypeInCritBits(LinkTypeType{-1}, ~1u));
  EXPECT_EQ(log.Count("C = 290"), 4);
}

// Wraps the record in a list because the basis comes from there; the record itself is changed in
// place.
void SetUpSearch(TCritType& crit, TxListTag::Basis basis = TxListTag::kAccrual) {
  TxListTag list = {&crit, basis};
  SetupTCritForSearch(&list);
}

TEST_F(CriteriaSearch, DateRangesAreOrderedEachByItsOwnIdeaOfADate) {
  // 0 is the null date; a year alone has no month; 30 February is not legal.
  constexpr int kDates[] = {0, 20240000, 20240230, 20240101};
  // Each value is the index in kDates from which a date counts as set, so kLegal accepts 20240101
  // but not 20240230. kNever lies past the end of the table.
  enum FirstThatIsSet { kNotNull = 1, kWithMonth = 2, kLegal = 3, kNever = 4 };
  const struct {
    DateType32 TCritType::*from, TCritType::*to;
    FirstThatIsSet firstSet;
  } ranges[] = {
      {&TCritType::range1From, &TCritType::range1To, kWithMonth},
      {&TCritType::relativeFrom, &TCritType::relativeTo, kWithMonth},
      {&TCritType::range3From, &TCritType::range3To, kWithMonth},
      {&TCritType::range4From, &TCritType::range4To, kLegal},
      {&TCritType::range5From, &TCritType::range5To, kLegal},
      {&TCritType::range6From, &TCritType::range6To, kWithMonth},
      {&TCritType::range7From, &TCritType::range7To, kNever},
      {&TCritType::range8From, &TCritType::range8To, kWithMonth},
      {&TCritType::range9From, &TCritType::range9To, kNever},
      {&TCritType::hostRange1From, &TCritType::hostRange1To, kNotNull},
      {&TCritType::hostRange2From, &TCritType::hostRange2To, kNotNull},
  };
  for (const auto& range : ranges) {
    const auto ordered = [&](int from, int to) {
      TCritType crit;
      crit.*range.from = Day(from), crit.*range.to = Day(to);
      SetUpSearch(crit);
      return std::pair(Digits(crit.*range.from), Digits(crit.*range.to));
    };
    for (int i = 0; i < std::ssize(kDates); ++i) {
      SCOPED_TRACE(fmt::format("range {}, date {}", &range - ranges, kDates[i]));
      const int date = kDates[i], late = 20251231;
      const bool isSet = i >= range.firstSet;
      // A start that is set is copied into a null end, which makes the range a single day.
      EXPECT_EQ(ordered(date, 0), std::pair(date, isSet ? date : 0));
      EXPECT_EQ(ordered(date, late), std::pair(date, late));
      // Dates in the wrong order are swapped if the earlier one counts as set. If it does not, it
      // is treated as a missing end and replaced by the start; the ranges marked kNever stay
      // reversed.
      EXPECT_EQ(ordered(late, date),
                isSet ? std::pair(date, late) : std::pair(late, range.firstSet == kNever ? date : late));
    }
  }
}

TEST_F(CriteriaSearch, NumberRangesAreOrdered) {
  // The order is numeric: as text, 1000 would come before 900 and the fourth row would be swapped.
  // A missing start becomes 0, a missing end repeats the start.
  const char* documents[][3] = {{"", "", "-"},
                                {"", "500", "0-500"},
                                {"7", "", "7-7"},
                                {"900", "1000", "900-1000"},
                                {"900", "100", "100-900"}};
  for (const auto& [from, to, expected] : documents) {
    TCritType crit;
    Util::CopyText(crit.docNumFrom, from);
    Util::CopyText(crit.docNumTo, to);
    SetUpSearch(crit);
    EXPECT_EQ(fmt::format("{}-{}", crit.docNumFrom, crit.docNumTo), expected);
  }

  // A lone number ends up in numberFrom with 0 behind it, whichever side it came from, while ~0
  // sorts as the largest value.
  const uint32_t numbers[][4] = {{0, 12, 12, 0}, {12, 0, 12, 0}, {5, ~0u, 5, ~0u}, {~0u, 5, 5, ~0u}};
  for (const auto& [from, to, newFrom, newTo] : numbers) {
    TCritType crit;
    crit.numberFrom = from, crit.numberTo = to;
    SetUpSearch(crit);
    EXPECT_EQ(std::pair(crit.numberFrom, crit.numberTo), std::pair(newFrom, newTo));
  }
}

TEST_F(CriteriaSearch, CashBasisTakesOverTheMainRange) {
  // Other than on accrual basis, the ordered range moves to the cash-basis fields, range 1 is
  // emptied and flag 8 is set. Bit 30 then puts the start at 19010101: in the fifth row the null
  // end first becomes 20240101, and only afterwards is the start replaced. Without that bit, a
  // range with no dates gets 99991231 as its end.
  const struct {
    TxListTag::Basis basis;
    int from, to;
    uint32_t flags;
    const char* expected;  // Range 1, its saved start, the cash-basis range, and the flags.
  } cases[] = {
      {TxListTag::kAccrual, 20240301, 20240101, 0x10, "20240101-20240301 20240101 0-0 0"},
      {TxListTag::kCash, 20240301, 20240101, 0, "0-0 0 20240101-20240301 8"},
      {TxListTag::kForm1099, 0, 20240101, 0, "0-0 0 0-20240101 8"},
      {TxListTag::kCash, 0, 0, 0, "0-0 0 0-99991231 8"},
      {TxListTag::kCash, 20240101, 0, 1 << 30, "0-0 0 19010101-20240101 40000008"},
      {TxListTag::kCash, 0, 0, 1 << 30, "0-0 0 19010101-0 40000008"},
  };
  for (const auto& [basis, from, to, flags, expected] : cases) {
    TCritType c;
    c.range1From = Day(from), c.range1To = Day(to), c.flags1 = flags;
    SetUpSearch(c, basis);
    EXPECT_EQ(
        fmt::format("{}-{} {} {}-{} {:x}", Digits(c.range1From), Digits(c.range1To),
                    Digits(c.range1FromSaved), Digits(c.cashBasisFrom), Digits(c.cashBasisTo), c.flags1),
        expected);
  }

  TCritType aged;
  // Flag 0x10 follows the base date: it is added here to the initial 0x100, while the first row
  // above loses it for want of such a date.
  aged.baseDate = Day(20240101);
  SetUpSearch(aged);
  EXPECT_EQ(aged.flags1, 0x110u);
}

}  // namespace
