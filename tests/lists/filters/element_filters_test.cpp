// The filters that look an element up by its record number.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <random>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include "filter_fixture.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/filters/business_filters.h"
#include "vxtools/lists/filters/full_name_filters.h"
#include "vxtools/lists/filters/hierarchy_filters.h"
#include "vxtools/lists/filters/selection_filters.h"

namespace {

// Higher than the count of elements in the tests that ask for it, so it names nothing stored.
constexpr int32_t kMissing = 99;

class ElementFilters : public FilterTest {
 protected:
  // What a filter keeps of the stored elements, asked with and without headers; and of their memory records.
  static void ExpectKept(EdListTypeType list, CFilter&& filter, const char* stored) {
    EXPECT_EQ(Kept(list, filter), stored) << "class " << filter.GetClassID();
    EXPECT_EQ(KeptByHeader(list, filter), stored) << "class " << filter.GetClassID();
  }
  static void ExpectKept(EdListTypeType list, CFilter&& filter, const char* stored, const char* held) {
    EXPECT_EQ(KeptByRecord(list, filter), held) << "class " << filter.GetClassID();
    ExpectKept(list, std::move(filter), stored);
  }

  template <class Element>
  static Element AddOfType(const std::string& name, int32_t type) {
    return AddElement<Element>(name, [&](EdListRecord& record) { record.type = type; });
  }

  template <class Element>
  static void AddOneOfEachType(int32_t count) {
    // The names are the type numbers, so an expected string such as "0 3 5" reads as the list of
    // types kept.
    for (int32_t type = 0; type < count; ++type) AddOfType<Element>(std::to_string(type), type);
  }
};

TEST_F(ElementFilters, PaymentMethods) {
  AddOneOfEachType<CPayMeth>(10);
  for (const char* name : {"visa", "MASTERCARD", "Debit Card", "American Express"})
    AddOfType<CPayMeth>(name, 8);
  AddOfType<CPayMeth>("Discover", 2);
  AddOfType<CPayMeth>("1:Visa", 9);

  CreditCardCustomFilter credit;
  CreditDebitCardCustomFilter standard;
  CreditDebitCardCustomTypeFilter others;
  // The first filter goes by type and keeps 2, 3, 4, 5 and 7. The other two part by name, without
  // regard to case: Discover, of type 2, goes to the second and not to the third, which keeps
  // types 2 to 8 under other names. Types 0, 1 and 9 reach none of them, nor does 1:Visa.
  EXPECT_EQ(Kept(kPayMethodList, credit), "2 3 4 5 7 Discover");
  EXPECT_EQ(Kept(kPayMethodList, standard), "visa MASTERCARD Debit Card American Express Discover");
  EXPECT_EQ(Kept(kPayMethodList, others), "2 3 4 5 6 7 8");
  // The three answers are joined, so the empty result means that none of them keeps anything when
  // asked with a header.
  EXPECT_EQ(KeptByHeader(kPayMethodList, credit) + KeptByHeader(kPayMethodList, standard) +
                KeptByHeader(kPayMethodList, others),
            "");
}

TEST_F(ElementFilters, EmployeesAndTheirTimeCards) {
  const auto add = [](const char* name, NameTypeType type, TimeCardUse use, int16_t employeeType = 0) {
    AddElement<CName>(name, [&](NameType& record) {
      record.type = type, record.timeCardUse = use, record.employeeType = employeeType;
    });
  };
  add("Hourly", kEmployeeName, kTimeCardsUsed);
  add("Salaried", kEmployeeName, kTimeCardsNotUsed);
  add("New", kEmployeeName, kTimeCardsUnknown);
  add("Owner", kEmployeeName, kTimeCardsUsed, 3);
  add("Vendor", kVendorName, kTimeCardsUsed);
  const char* all = "Hourly Salaried New Owner Vendor";

  ExpectKept(kNameList, IncludeEmpUseingTimeDataToCreatePaycheck(), "", "");
  ExpectKept(kNameList, ExcludeEmployeeUseTimeDataToCreatePaycheck(), all, all);
  PrefGetPrefHandle()->SetPayrollIsIntegrated(true);
  ExpectKept(kNameList, IncludeEmpUseingTimeDataToCreatePaycheck(), "Hourly", "");
  // New, whose use is unknown, is kept by neither filter, so the two are not exact opposites.
  // Owner, with employee type 3, and the vendor land here in spite of their used time cards.
  // Memory records give the same answers as before the preference changed.
  ExpectKept(kNameList, ExcludeEmployeeUseTimeDataToCreatePaycheck(), "Salaried Owner Vendor", all);
  EXPECT_FALSE(ExcludeEmployeeUseTimeDataToCreatePaycheck().ElementIn(kMissing, nullptr));
}

TEST_F(ElementFilters, TaxAgenciesAndTheirItems) {
  const auto addName = [](const char* name, NameTypeType type, bool isAgency) {
    return AddElement<CName>(name,
                             [&](NameType& record) { record.type = type, record.isTaxAgency = isAgency; });
  };
  const CName state = addName("State", kVendorName, true);
  addName("Plumber", kVendorName, false);
  addName("Odd", kCustomerName, true);
  // An agency needs both the vendor type and the mark: Plumber lacks the mark, and Odd is a
  // customer.
  ExpectKept(kNameList, TaxAgencyCustomFilter(kMainComponent), "State", "State");

  const auto addItem = [](const char* name, ItemTypeType type, bool onPurchases, int32_t agency) {
    AddElement<CItem>(name, [&](ItemType& item) {
      item.type = type, item.isUsedOnPurchTrans = onPurchases, item.taxAgency = agency;
    });
  };
  addItem("Out", ITEM_TAXCOMP, false, state.GetRecNum());
  addItem("In", ITEM_TAXCOMP, true, 0);
  addItem("Outs", ITEM_TAXGROUP, false, state.GetRecNum());
  addItem("Ins", ITEM_TAXGROUP, true, 0);
  addItem("Sold", ITEM_PART, false, state.GetRecNum());
  addItem("Bought", ITEM_PART, true, 0);

  ExpectKept(kItemList, ItemPurchaseTaxItemCustomFilter(kMainComponent), "In Ins", "In Ins");
  ExpectKept(kItemList, ItemSalesTaxItemCustomFilter(kMainComponent), "Out Outs", "Out Outs");
  // Exclusion takes away one side of the tax items and leaves parts alone, whatever their purchase
  // flag: Bought stays although it is used on purchases.
  ExpectKept(kItemList, ExcludePurchaseTaxItemsCustomFilter(), "Out Outs Sold Bought",
             "Out Outs Sold Bought");
  ExpectKept(kItemList, ExcludeSalesTaxItemsCustomFilter(), "In Ins Sold Bought", "In Ins Sold Bought");
  // Outs and Sold name the same agency, but only the component is kept, not the group or the part.
  ExpectKept(kItemList, TaxItemsByAgencyCustomFilter(state), "Out", "Out");
  ExpectKept(kItemList, TaxItemsByAgencyCustomFilter(CName()), "", "");
  // A number without an element is no tax item to exclude, so these two accept it.
  EXPECT_TRUE(ExcludePurchaseTaxItemsCustomFilter().ElementIn(kMissing, nullptr));
  EXPECT_TRUE(ExcludeSalesTaxItemsCustomFilter().ElementIn(kMissing, nullptr));
}

TEST_F(ElementFilters, TaxCodesAreTestedMoreStrictlyInMemory) {
  const int32_t tax = AddOfType<CItem>("Tax", ITEM_TAXCOMP).GetRecNum();
  const auto add = [](const char* name, int32_t sales, int32_t purchases, bool isExempt) {
    AddElement<CSalesTaxCode>(name, [&](SalesTaxCodeType& code) {
      code.salesTaxItem = sales, code.purchaseTaxItem = purchases, code.isExempt = isExempt;
    });
  };
  add("S", tax, 0, false);
  add("P", kMissing, tax, false);
  add("E", 0, 0, true);
  add("Z", tax, tax, true);
  // Stored codes pass with an existing item on the side asked for, or by being exempt, so E passes
  // with no items at all. P fails for sales because its item does not exist. In memory the exempt
  // codes fail, even Z with both items set.
  ExpectKept(kSalesTaxCodeList, TaxCodeForSalesCustomFilter(), "S E Z", "S");
  ExpectKept(kSalesTaxCodeList, TaxCodeForPurchasesCustomFilter(), "P E Z", "P");
}

TEST_F(ElementFilters, WriteOffsAndOnlineBankingWantValidElementsOfCertainTypes) {
  AddOneOfEachType<CItem>(12);
  AddOneOfEachType<CAccnt>(16);
  // Only the online mark is set here; the account named 0 is kept below and this one is not.
  AddElement<CAccnt>("Online", [](AccntType& account) { account.onlineEnabled = true; });
  ExpectKept(kItemList, WriteOffItemsCustomFilter(), "0 3 5");
  ExpectKept(kAccountList, ExcludeOnlineEnabledAccts(), "0 6 7");
  EXPECT_FALSE(WriteOffItemsCustomFilter().ElementIn(kMissing, nullptr));
  EXPECT_FALSE(ExcludeOnlineEnabledAccts().ElementIn(kMissing, nullptr));
}

TEST_F(ElementFilters, Currencies) {
  const CCurrency euro = AddElement<CCurrency>("Euro"), home = AddElement<CCurrency>("Home"),
                  yen = AddElement<CCurrency>("Yen");
  PrefGetPrefHandle()->SetHomeCurrency(home.GetRecNum());
  // An account without a currency counts as one in the home currency, so Plain is kept below
  // wherever Home is.
  AddElement<CAccnt>("Plain");
  // It names the euro but is not given the fixed type 1, so its currency does not matter and the
  // filter for yen keeps it.
  AddElement<CPriceLevel>("Percent", [&](PricingType& level) { level.currency = euro.GetRecNum(); });
  for (const CCurrency& currency : {euro, home, yen}) {
    const auto fixedPrice = [&](PricingType& price) {
      price.type = 1, price.currency = currency.GetRecNum();
    };
    AddElement<CAccnt>(currency.GetName(),
                       [&](AccntType& account) { account.currency = currency.GetRecNum(); });
    AddElement<CPriceLevel>(currency.GetName(), fixedPrice);
    AddElement<CPriceRule>(currency.GetName(), fixedPrice);
  }

  ExpectKept(kAccountList, ExcludeForeignAccounts(), "Plain Home");
  ExpectKept(kAccountList, HomeOrForeignCurrencyAccountFilter(), "Plain Home");
  ExpectKept(kAccountList, HomeOrForeignCurrencyAccountFilter(yen), "Yen");
  ExpectKept(kAccountList, HomeOrForeignCurrencyAccountFilter(euro, home), "Plain Euro Home");
  ExpectKept(kPriceLevelList, PriceLevelCurrencyFilter(yen), "Percent Yen");
  ExpectKept(kPriceRuleList, PriceRuleCurrencyFilter(yen), "Yen");
  EXPECT_EQ(
      NamesWhere(kPriceRuleList, [&](int32_t recNum) { return PriceRuleCurrencyFilter(euro).In(&recNum); }),
      "Euro");
  EXPECT_TRUE(PriceRuleCurrencyFilter(euro) == PriceRuleCurrencyFilter(yen));
}

TEST_F(ElementFilters, ParentsAndLevels) {
  // Parents stand before their children, and the record numbers run A 1, B 2, C 3, D 4, E 5, F 6.
  for (const char* name : {"A", "A:B", "A:B:C", "A:D", "E", "E:F"}) AddElement<CClass>(name);
  EdListTag* list = GetProjListPtr();
  // Only direct children count: C, below B, is not kept for A. Parent 0 keeps nothing, although A
  // and E have no parent; level 0 is the way to ask for those.
  ExpectKept(kClassList, ParentFilter(list, 1), "B D");
  ExpectKept(kClassList, ParentFilter(list, 0), "");
  ExpectKept(kClassList, SubLevelFilter(list, 0), "A E");
  ExpectKept(kClassList, SubLevelFilter(list, 1), "B D F");
}

TEST_F(ElementFilters, FullNamesComeFromEveryListButThree) {
  // -1 and the limit itself are asked too; where a type has no list, nothing is stored and the
  // filter must refuse.
  for (int32_t type = -1; type <= kEdListIdLimit; ++type) {
    EdListTag* list = EdListListGetEdList(type);
    for (const char* name : {"Top", "Top:Sub"}) {
      const std::unique_ptr<CAbstractEdListElement> element(EdListInstantiateClass(list, 0, kFeatureGeneral));
      ASSERT_TRUE(!list || (Host::PlaceElement(*element, name) && element->WriteToDisk())) << type;
    }
    // The text spans the colon, so it is found in the full name Top:Sub but neither in Top nor in
    // Sub alone. The element asked for is number 2, the second one stored.
    CFullNameSubstringCustomFilter filter(kMainComponent, "p:s", CFullNameSubstringCustomFilter::kContains,
                                          false, EdListTypeType{type});
    EXPECT_EQ(filter.ElementIn(2, nullptr), list && type != 13 && type != 17 && type != 29) << type;
    EXPECT_FALSE(filter.ElementInHeader(1, nullptr));
  }
}

TEST_F(ElementFilters, PartsOfFullNames) {
  const auto accepted = [](const char* text, char kind, bool matchCase) {
    CFullNameSubstringCustomFilter filter(kMainComponent, text, kind, matchCase, kNameList);
    std::string answers;
    // Ringing holds "ing" twice, so a test for the end of the name must not stop at the first
    // place found. Billing has it only at the end and Singer only in the middle.
    for (const char* name : {"", "in", "ing", "Ingot", "Billing", "Singer", "Ringing"}) {
      answers += AcceptsText(filter, name) ? 'y' : '-';
    }
    return answers;
  };
  // Kind 0 accepts any name, 1 wants the text at the start, 2 anywhere and 3 at the end. Ingot
  // passes for kind 1 only while case is ignored.
  EXPECT_EQ(accepted("ing", 0, false), "yyyyyyy");
  EXPECT_EQ(accepted("ing", 1, false), "--yy---");
  EXPECT_EQ(accepted("ing", 1, true), "--y----");
  EXPECT_EQ(accepted("ing", 2, false), "--yyyyy");
  EXPECT_EQ(accepted("ING", 3, false), "--y-y-y");
  // Empty text is accepted even under the unknown kind 4, and nothing is reported. With a text,
  // the same kind refuses and reports once for each of the 7 names.
  EXPECT_EQ(accepted("", 4, false), "yyyyyyy");
  EXPECT_EQ(UnknownOperatorReports(), 0);
  EXPECT_EQ(accepted("ing", 4, false), "-------");
  EXPECT_EQ(UnknownOperatorReports(), 7);
}

TEST_F(ElementFilters, RangesOfFullNames) {
  constexpr bool kNumeric = true, kText = false, kMatchCase = true;
  // When numeric is set and both bounds are digits, names compare as numbers: 0150 lies between
  // 100 and 200 and 1000 does not, the reverse of text order. With 2x as a bound the comparison
  // falls back to text, so 1000 passes.
  const struct {
    const char *lower, *upper;
    bool numeric;
    std::vector<const char*> in, out;
    bool matchCase = false;
  } cases[] = {
      {"100", "200", kNumeric, {"100", "0150", "200"}, {"", "99", "201", "1000", "15a"}},
      {"100", "200", kText, {"1000", "15a"}, {"", "0150", "99"}},
      {"100", "2x", kNumeric, {"1000", "15a"}, {"99"}},
      {"1", "5", kNumeric, {"5"}, {"0", "10000000001", "4294967297"}},
      {"10000000000", "020000000000", kNumeric, {"15000000000"}, {"4294967295", "184467440752095516160"}},
      {"", "0", kNumeric, {"", "000"}, {"1", "!"}},
      {"", "", kNumeric, {"", "7"}, {"a"}},
      {"b", "", kText, {"", "B", "z"}, {"a"}},
      {"b", "d", kText, {"b", "d"}, {"C", "da"}, kMatchCase},
  };
  // Long numbers must not be cut to a machine word. 4294967297 is 2^32 + 1 and would turn into 1,
  // inside 1 to 5; 184467440752095516160 is ten times 2^64 plus 15000000000 and would turn into
  // 15000000000, inside the range of its row.
  for (const auto& [lower, upper, numeric, in, out, matchCase] : cases) {
    CFullNameSimpleRangeCustomFilter filter(kMainComponent, lower, upper, matchCase, numeric, kNameList);
    // An empty bound is open and also lets the empty name in. It does not make a range textual:
    // from "" to 0, the name ! would sort before 0 but is refused for not being digits.
    for (const char* name : in)
      EXPECT_TRUE(AcceptsText(filter, name)) << lower << '<' << name << '<' << upper;
    for (const char* name : out)
      EXPECT_FALSE(AcceptsText(filter, name)) << lower << '<' << name << '<' << upper;
  }
}

TEST_F(ElementFilters, FullNameFiltersAreEqualOnlyWhenMadeAlike) {
  // Each bit of `variant` changes one argument.
  const auto listOf = [](int variant) { return variant & 1 ? kNameList : kItemList; };
  const auto part = [&](int variant) {
    return CFullNameSubstringCustomFilter(kMainComponent, variant & 2 ? "a" : "A", variant >> 3, variant & 4,
                                          listOf(variant));
  };
  const auto range = [&](int variant) {
    return CFullNameSimpleRangeCustomFilter(kMainComponent, variant & 2 ? "a" : "b", variant & 4 ? "c" : "d",
                                            variant & 8, variant & 16, listOf(variant));
  };
  for (const int variant : {0, 1, 2, 4, 8, 16}) {
    // Variant 0 compares two twins built separately. In part, variant 2 changes only the case of
    // the text while matching ignores case, and still the filters are unequal.
    EXPECT_EQ(part(0) == part(variant), variant == 0) << variant;
    EXPECT_EQ(range(0) == range(variant), variant == 0) << variant;
  }
}

TEST_F(ElementFilters, SelectionsKeepTheListedOrTheOthers) {
  for (const char* name : {"A", "B", "C"}) AddElement<CSite>(name);
  SiteSelectionFilter sites;
  EXPECT_EQ(Kept(kSiteList, sites), "");
  sites.AddRecNumToList(2);
  EXPECT_EQ(KeptByHeader(kSiteList, sites), "B");
  sites.SetFilterType(SiteSelectionFilter::FilterType{7});
  EXPECT_EQ(Kept(kSiteList, sites), "A C");
  EXPECT_TRUE(sites == SiteSelectionFilter());
  EXPECT_FALSE(sites == CurrencySelectionFilter());

  SiteSelectionFilterWithStorage stock;
  EXPECT_EQ(stock.GetItemId() | stock.GetSiteId(), 0);
  stock.AddRecNumToList(1, Qty("4"));
  stock.AddRecNumToList(1, Qty("5"));
  // A number listed twice has one entry with the later quantity: 5, not 4 or 9.
  EXPECT_EQ(stock.GetQnty(1), Qty("5"));
  EXPECT_EQ(stock.GetQnty(2).GetFlags(), 0x21);
  EXPECT_EQ(Kept(kSiteList, stock), "A");
  // Given a whole set of entries, the call replaces the list instead of adding to it, so A is no
  // longer kept.
  stock.AddRecNumToList({{3, Qty("1")}});
  EXPECT_EQ(Kept(kSiteList, stock), "C");
}

// Every pair of bounds from a set of numbers of many lengths, with leading zeros, and of words, against every
// name of the same set: numbers by their value, read here as 128 bits; words without regard to case.
TEST_F(ElementFilters, RangesOfFullNamesOverEveryPairOfBounds) {
  // The numbers sit around 2^32 and 2^63, at 2^64 and far above, and leading zeros make equal
  // numbers of unequal length. Ab and aB are the same once case is dropped. The 18 texts give 18 *
  // 18 * 18 checks for each setting.
  const std::vector<std::string> texts = {"",
                                          "0",
                                          "000",
                                          "7",
                                          "007",
                                          "99",
                                          "100",
                                          "4294967295",
                                          "4294967296",
                                          "04294967296",
                                          "9223372036854775807",
                                          "9223372036854775808",
                                          "18446744073709551616",
                                          "123456789012345678901234567890",
                                          "1a",
                                          "Ab",
                                          "aB",
                                          "b"};
  // True for empty text as well, so an open bound does not stop a range from being numeric.
  const auto isDigits = [](const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  };
  // 128 bits hold any number of 38 digits, and the longest text here has 30. A text beyond 38
  // digits could wrap round and spoil the expectation.
  const auto number = [](const std::string& digits) {
    unsigned __int128 value = 0;
    for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
  };
  const auto lowered = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const bool numericWhenDigits : {false, true}) {
    for (const std::string& lower : texts) {
      for (const std::string& upper : texts) {
        CFullNameSimpleRangeCustomFilter filter(kMainComponent, lower.c_str(), upper.c_str(), false,
                                                numericWhenDigits, kNameList);
        const bool numeric = numericWhenDigits && isDigits(lower) && isDigits(upper);
        for (const std::string& name : texts) {
          bool expected;
          // The empty name is settled first, since isDigits holds for it and number would make it
          // 0: from 0 to 7 it would then pass, but the filter keeps it only when a bound is empty.
          if (name.empty()) {
            expected = lower.empty() || upper.empty();
          } else if (numeric) {
            // From 7 to 99 the name 007 passes here as 7, but fails below as text, where 0 sorts
            // before 7.
            expected = isDigits(name) && (lower.empty() || number(lower) <= number(name)) &&
                       (upper.empty() || number(name) <= number(upper));
          } else {
            expected = (lower.empty() || lowered(lower) <= lowered(name)) &&
                       (upper.empty() || lowered(name) <= lowered(upper));
          }
          EXPECT_EQ(AcceptsText(filter, name.c_str()), expected)
              << numericWhenDigits << ": " << lower << " <= " << name << " <= " << upper;
        }
      }
    }
  }
}

// A random tree of classes, some inactive, against parents and levels that the test keeps itself: every
// parent and every level, asked with and without headers, for every element.
TEST_F(ElementFilters, ParentsAndLevelsOfARandomTree) {
  constexpr int32_t kCount = 120;
  std::vector<int32_t> parents(kCount + 1);
  std::mt19937 random(11);
  Support::InWriteBracket([&] {
    for (int32_t recNum = 1; recNum <= kCount; ++recNum) {
      // About a third go straight to the top. The others draw a parent below their own number, so
      // it is already stored and no ring can arise; 0 may come up there too.
      parents[recNum] = random() % 3 == 0 ? 0 : static_cast<int32_t>(random() % recNum);
      const bool inactive = random() % 4 == 0;
      ASSERT_TRUE(AddElement<CClass>("c" + std::to_string(recNum), [&](EdListRecord& record) {
                    record.parent = parents[recNum];
                    record.inactive = inactive;
                  }).IsValid());
    }
  });
  // Damage: an element with grandchildren names one of them as its parent, and so stays at the top.
  const auto grandchild = std::ranges::find_if(std::views::iota(1, kCount + 1), [&](int32_t recNum) {
    return parents[recNum] != 0 && parents[parents[recNum]] != 0;
  });
  // The end of this iota range reads as kCount + 1, which is what the search yields if the tree
  // has no grandchild.
  ASSERT_NE(*grandchild, kCount + 1);
  // If 9 has parent 5 and 5 has parent 2, then 2 is given 9 as its parent, which closes the ring
  // 2, 9, 5, 2.
  const int32_t damaged = parents[parents[*grandchild]];
  // Written straight to the tables. The old parent field is deleted first so that the element does
  // not have two, and the revision is raised above all others, which marks the element as newer
  // than what the list holds in memory until the refresh.
  Support::TamperWithCompanyFile(
      fmt::format("DELETE FROM list_fields WHERE list = {0} AND number = {1} AND field = {2}; "
                  "INSERT INTO list_fields VALUES({0}, {1}, {2}, {3}); "
                  "UPDATE list_elements SET revision = (SELECT MAX(revision) + 1 FROM list_elements) "
                  "WHERE list = {0} AND number = {1}",
                  int{kClassList}, damaged, int{kFieldParent}, *grandchild));
  ASSERT_TRUE(EdListRefreshList(GetProjListPtr(), EdListRefreshType{}));
  ASSERT_EQ(CClass(damaged).GetParent(), *grandchild);
  // The test's own table does not take over the ring, so levelOf can climb to 0 from anywhere, and
  // whatever lies below the damaged element counts its level from there.
  parents[damaged] = 0;

  const auto levelOf = [&](int32_t recNum) {
    int16_t level = 0;
    for (int32_t above = parents[recNum]; above != 0; above = parents[above]) ++level;
    return level;
  };
  const int16_t deepest = std::ranges::max(std::views::iota(1, kCount + 1) | std::views::transform(levelOf));
  ASSERT_GE(deepest, 4);

  EdListTag* list = GetProjListPtr();
  const auto expectKeeps = [&](CFilter& filter, auto wanted, const std::string& what) {
    for (int32_t recNum = 1; recNum <= kCount; ++recNum) {
      EXPECT_EQ(filter.ElementIn(recNum, nullptr), wanted(recNum)) << what << ", element " << recNum;
      EXPECT_EQ(filter.ElementInHeader(recNum, HeaderOf(kClassList, recNum)), wanted(recNum))
          << what << ", element " << recNum;
    }
  };
  // None of these is the number of an element. In the test's table 0 stands for the top, yet the
  // filter keeps no top element for it.
  for (const int32_t parent : {-1, 0, kCount + 1}) {
    ParentFilter filter(list, parent);
    expectKeeps(
        filter, [](int32_t) { return false; }, "parent " + std::to_string(parent));
  }
  for (int32_t parent = 1; parent <= kCount; ++parent) {
    ParentFilter filter(list, parent);
    expectKeeps(
        filter, [&](int32_t recNum) { return parents[recNum] == parent; },
        "parent " + std::to_string(parent));
  }
  // One level too low and one too high are asked as well; no element has them, so nothing may be
  // kept.
  for (int16_t level = -1; level <= deepest + 1; ++level) {
    SubLevelFilter filter(list, level);
    expectKeeps(
        filter, [&](int32_t recNum) { return levelOf(recNum) == level; }, "level " + std::to_string(level));
  }
}

// None, one, many and all of 40 record numbers listed, some more than once, under the type that keeps them
// and under others; every number from -1 to 41 asked both ways.
TEST_F(ElementFilters, SelectionsOfEverySizeUnderEveryType) {
  constexpr int32_t kLast = 40;
  std::mt19937 random(5);
  for (const int listed : {0, 1, 7, 39, 40}) {
    std::vector<int32_t> numbers(kLast);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::ranges::shuffle(numbers, random);
    // Cut from a shuffled row of 1 to 40, so the choice is random and without repeats; one repeat
    // is then added on purpose, after chosen has been built.
    numbers.resize(listed);
    const std::set<int32_t> chosen(numbers.begin(), numbers.end());
    if (listed > 1) numbers.push_back(numbers.front());

    for (const int32_t type : {1, 0, 2, -1}) {
      CurrencySelectionFilter currencies;
      SiteSelectionFilter sites;
      SiteSelectionFilterWithStorage stock;
      currencies.SetFilterType(CurrencySelectionFilter::FilterType{type});
      sites.SetFilterType(SiteSelectionFilter::FilterType{type});
      stock.SetFilterType(SiteSelectionFilterWithStorage::FilterType{type});
      for (const int32_t recNum : numbers) {
        currencies.AddRecNumToList(recNum);
        sites.AddRecNumToList(recNum);
        stock.AddRecNumToList(recNum, Qty(std::to_string(recNum)));
      }
      for (int32_t recNum = -1; recNum <= kLast + 1; ++recNum) {
        // Under type 1 a listed number passes; under 0, 2 and -1 an unlisted one does. So 41,
        // which is not listed in any round, is refused by type 1 and kept by the others.
        const bool expected = chosen.contains(recNum) == (type == 1);
        for (CFilter* filter : std::initializer_list<CFilter*>{&currencies, &sites, &stock}) {
          EXPECT_EQ(filter->ElementIn(recNum, nullptr), expected)
              << filter->GetClassID() << ": " << recNum << " of " << listed << ", type " << type;
          EXPECT_EQ(filter->ElementInHeader(recNum, nullptr), expected) << filter->GetClassID();
        }
        // Quantities do not depend on the type, and an unlisted number gives one that equals 0.
        EXPECT_EQ(stock.GetQnty(recNum), chosen.contains(recNum) ? Qty(std::to_string(recNum)) : Qty("0"));
      }
    }
  }
}

}  // namespace
