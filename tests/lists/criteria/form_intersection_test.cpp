// TCritEditAnd. A result is written as its values, with "!" after them for a contradiction.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>

#include "criteria_fixture.h"
#include "vxtools/lists/criteria/account_kinds.h"
#include "vxtools/lists/criteria/criteria_search.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/system_time.h"

namespace {

using Form = TCritEditTag;

// One pair of inputs with the text expected of their combination. The same text must hold for
// either order, so a result that depends on which form comes first needs a direct call to Combined
// instead.
template <class Input>
struct Case {
  Input a, b;
  const char* expected;
};

// Builds two forms, combines them and compares the result as text. A test supplies a fill that
// writes an input into a new form and a show that reads the combined form back; Expect and
// ExpectRule run these over a table of cases.
class FormIntersection : public CriteriaTest {
 protected:
  template <class Input, class Fill, class Show>
  static std::string Combined(const Input& first, const Input& second, Fill fill, Show show) {
    // Both forms start out new, so whatever fill leaves alone has its default on both sides and a
    // contradiction can be put down to the input.
    const FormPtr a = NewForm(), b = NewForm();
    fill(*a, first);
    fill(*b, second);
    const FormPtr both(TCritEditAnd(a.get(), b.get()));
    return show(*both) + (both->nothingMatches ? "!" : "");
  }

  // In both orders.
  template <class Input, class Fill, class Show>
  static void Expect(std::initializer_list<Case<Input>> cases, Fill fill, Show show) {
    // The cases are taken by reference because the index in the failure message is the distance of
    // the case's address from the start of the list; a copy would have an unrelated address.
    for (const Case<Input>& c : cases) {
      EXPECT_EQ(Combined(c.a, c.b, fill, show), c.expected) << "case " << &c - cases.begin();
      EXPECT_EQ(Combined(c.b, c.a, fill, show), c.expected) << "case " << &c - cases.begin() << " reversed";
    }
  }

  // Runs one table of integer cases over several fields that follow the same rule. The arguments
  // are pointers to members and may differ in type, which is why the check is a generic lambda
  // called once per field.
  template <class... Fields>
  static void ExpectRule(std::initializer_list<Case<int>> cases, Fields... fields) {
    const auto check = [&](auto field) {
      Expect(
          cases, [&](Form& form, int value) { form.*field = value; },
          [&](const Form& form) { return std::to_string(form.*field); });
    };
    (check(fields), ...);
  }
};

// A null form on either side gives null rather than a copy of the other form. Two untouched forms
// must combine into one whose record still equals a default record, so that combining adds no
// criteria of its own.
TEST_F(FormIntersection, NeedsTwoFormsAndKeepsNewOnesNew) {
  const FormPtr form = NewForm();
  EXPECT_EQ(TCritEditAnd(form.get(), nullptr), nullptr);
  EXPECT_EQ(TCritEditAnd(nullptr, form.get()), nullptr);
  const FormPtr both(TCritEditAnd(form.get(), form.get()));
  EXPECT_TRUE(*CritPtr(EditToCrit(both.get())) == TCritType());
}

TEST_F(FormIntersection, ContradictionIsNeverForgotten) {
  // The field under test is the contradiction mark itself, so it shows twice: as the value 1 and
  // as the "!" that Combined appends.
  ExpectRule({{1, 0, "1!"}, {1, 1, "1!"}}, &Form::nothingMatches);
}

TEST_F(FormIntersection, OptionsAndFlags) {
  // 0 leaves the choice to the other form and equal values stay. Two different nonzero values,
  // such as 1 and 3, give 0 and the contradiction mark.
  ExpectRule({{0, 0, "0"}, {1, 0, "1"}, {3, 3, "3"}, {1, 3, "0!"}, {2, 4, "0!"}}, &Form::paid, &Form::opt3,
             &Form::opt9, &Form::opt10, &Form::flagBits15To16, &Form::sourceNameMode, &Form::flagBit21,
             &Form::flagBit22, &Form::opt25, &Form::opt26, &Form::opt12, &Form::flagBit23, &Form::opt14,
             &Form::opt15, &Form::opt16, &Form::opt17, &Form::signedOpt, &Form::opt18, &Form::opt27,
             &Form::opt28);
  // A negative value counts as a choice too and must come through with its sign.
  ExpectRule({{-3, 0, "-3"}}, &Form::signedOpt);
  // These are joined as yes or no: any nonzero side gives exactly 1. The pair 2 and 4 tells this
  // from a bitwise "and", which would give 0, and from a bitwise "or", which would give 6.
  ExpectRule({{0, 0, "0"}, {7, 0, "1"}, {2, 4, "1"}}, &Form::flagBit5, &Form::flagBit9, &Form::flagBit17,
             &Form::flagBit19, &Form::flagBit20, &Form::flagBit28, &Form::flagBit29);
  // Only equal values stay. A difference falls back to 0 without a contradiction, even when one
  // side was 0 already.
  ExpectRule({{2, 2, "2"}, {2, 0, "0"}, {1, 2, "0"}}, &Form::flagBit14, &Form::flagBits24To25);
  // Here 0 is a value of its own and not an absent choice, so 1 against 0 is a contradiction.
  ExpectRule({{2, 2, "2"}, {1, 0, "0!"}}, &Form::flagBit2);
  // Different values can be compatible here: 1 and 3 give 1, while 2 and 4 give 4. 1 with 2, or 3
  // with 4, is a contradiction, and 0 still yields to the other side.
  ExpectRule({{1, 3, "1"}, {2, 4, "4"}, {1, 2, "0!"}, {3, 4, "0!"}, {0, 3, "3"}}, &Form::opt2);
  // 1 and 2 are compatible and combine into a third value, 3, whereas 1 and 4 exclude each other.
  ExpectRule({{1, 2, "3"}, {1, 4, "0!"}, {4, 4, "4"}, {0, 4, "4"}, {1, 1, "1"}}, &Form::opt13);
  // 3 is the narrower of 2 and 3 and replaces it, but it contradicts 1.
  ExpectRule({{0, 2, "2"}, {0, 1, "1"}, {2, 3, "3"}, {1, 1, "1"}, {0, 0, "0"}, {1, 3, "0!"}},
             &Form::flagBits7To8);
  // The two lowest bits hold a choice that must agree, and the higher bits are gathered from both
  // sides. 4 and 2 give 6, and 200 and 4 give 204. 5 is 4 + 1, so against 2 the low bits clash and
  // are cleared, while the 4 stays beside the mark.
  ExpectRule(
      {{0, 2, "2"}, {4, 2, "6"}, {6, 2, "6"}, {5, 5, "5"}, {1, 2, "0!"}, {5, 2, "4!"}, {200, 4, "204"}},
      &Form::selectorCode);
  // 32002 yields to whatever the other side has and is also what a contradiction leaves behind.
  // 32001 yields to an ordinary code such as 5 but clashes with 32000, and 32000 matches only
  // itself or 32002. 0 is an ordinary code here, so 0 against 5 is a contradiction.
  ExpectRule({{32002, 32001, "32001"},
              {32002, 32000, "32000"},
              {32001, 5, "5"},
              {32000, 32000, "32000"},
              {32001, 32000, "32002!"},
              {32000, 5, "32002!"},
              {0, 5, "32002!"}},
             &Form::code1);
  // 9950 plays the yielding part in this field, and 0 is again a real value: it replaces 9950 and
  // clashes with 5.
  ExpectRule({{9950, 0, "0"}, {5, 5, "5"}, {0, 5, "9950!"}}, &Form::code2);
  // Two nonzero masks keep their common bits, so 6 and 3 give 2. A mask of 0 sets no limit and
  // takes the other side's bits. Masks without a common bit give 0 and no mark.
  ExpectRule({{6, 3, "2"}, {0, 6, "6"}, {1, 2, "0"}}, &Form::mask1);
}

TEST_F(FormIntersection, SomeFieldsAreNotCarriedOver) {
  // The form is combined with itself, so there is no disagreement that could explain a lost field;
  // what is missing afterwards was left out by the combination or by the conversion to a record.
  const FormPtr form = NewForm();
  form->range6 = Days(20240101, 20240102);
  form->useBaseDate = form->flagBit30 = form->amount3Mode = form->opt19 = form->opt23 = 1;
  form->selectorText[0] = form->text2[0] = form->text11[0] = form->text16[0] = 'x';
  form->amount3 = Money("1");
  form->baseDate = Day(20240101);
  form->textVector = new CritTextVector(1);

  const FormPtr both(TCritEditAnd(form.get(), form.get()));
  // The comparison is made on the record, not on the form. The base date, for one, does get
  // combined in the form, as the Dates test shows, yet it leaves no trace in this record.
  EXPECT_TRUE(*CritPtr(EditToCrit(both.get())) == TCritType());
  EXPECT_TRUE(both->amount3Mode == kAmountAny && both->textVector == nullptr);
}

// Equal texts stay, an empty one yields to the other, and different ones leave an empty text and a
// contradiction. Being a prefix is not enough: "rent" and "rents" clash.
TEST_F(FormIntersection, TextsMustAgreeWhateverTheirCase) {
  using TextOf = char* (*)(Form&);
  // Functions stand in for pointers to members because the buffers are arrays and the last two are
  // elements of an array of texts. Elements 0 and 44 are both tried, so that a loop over the
  // custom fields that stops early is noticed.
  const TextOf texts[] = {[](Form& f) { return f.text1; },
                          [](Form& f) { return f.text12; },
                          [](Form& f) { return f.text18; },
                          [](Form& f) { return f.text19; },
                          [](Form& f) { return f.customFieldText[0]; },
                          [](Form& f) { return f.customFieldText[44]; }};
  for (const TextOf textOf : texts) {
    // The copy has no length check, so a text added to these cases must fit the smallest buffer in
    // the list. The longest now takes 14 bytes with its terminator.
    const auto fill = [&](Form& form, const char* text) { std::strcpy(textOf(form), text); };
    const auto show = [&](Form& form) { return std::string(textOf(form)); };
    Expect<const char*>({{"thirteen long", "", "thirteen long"}, {"rent", "rents", "!"}}, fill, show);
    // The spelling of the first form is kept, so the result depends on the order and Expect cannot
    // be used.
    EXPECT_EQ(Combined<const char*>("Rent", "RENT", fill, show), "Rent");
  }
}

// The three fields move as a unit governed by word1: the number and the text come from the form
// whose word1 is taken, and are not compared themselves.
TEST_F(FormIntersection, Word1BringsItsNumberAndText) {
  using Input = std::pair<int, int>;
  const auto fill = [](Form& form, Input input) {
    form.word1 = input.first;
    form.long9 = input.second;
    Util::CopyText(form.text17, std::to_string(input.second));
  };
  const auto show = [](const Form& form) {
    return fmt::format("{} {} {}", form.word1, form.long9, form.text17);
  };
  // With word1 of 1 and 0 the first side wins whole, giving 7 and not 8. With 1 and 2 all three
  // are cleared and the form is marked.
  Expect<Input>({{{1, 7}, {0, 8}, "1 7 7"}, {{1, 7}, {2, 8}, "0 0 !"}}, fill, show);
  // When word1 is equal on both sides, even 0 on both, the first form supplies the number and the
  // text. That depends on the order, so these two cases are run one way only.
  EXPECT_EQ(Combined<Input>({1, 7}, {1, 8}, fill, show), "1 7 7");
  EXPECT_EQ(Combined<Input>({0, 7}, {0, 8}, fill, show), "0 7 7");
}

TEST_F(FormIntersection, Views) {
  // A set of views is shown by its size. {1, 2, 3} and {2, 3, 4} share two. An empty set sets no
  // limit, so it leaves the other side's single view, while two sets with nothing in common are a
  // contradiction.
  Expect<TViewBitset>(
      {{{1, 2, 3}, {2, 3, 4}, "2"}, {{}, {4}, "1"}, {{1}, {2}, "0!"}},
      [](Form& form, TViewBitset views) { form.SetView(views); },
      [](const Form& form) { return std::to_string(form.GetView().count()); });
}

// A record slot has its own list and its own place in the form. Each slot gets a real element of
// its list, because a criterion that names an element by code has to be matched with one that
// holds record numbers as bits.
TEST_F(FormIntersection, EachListSlotIsCombinedOnItsOwnList) {
  for (int recordSlot = 0; recordSlot < kListCritSlots; ++recordSlot) {
    SCOPED_TRACE(recordSlot);
    const auto list = EdListTypeType{kListOfRecordSlot[recordSlot]};
    const int slot = kFormSlotOfRecordSlot[recordSlot];
    const std::unique_ptr<CAbstractEdListElement> element(
        EdListInstantiateClass(EdListTypeToList(list), 0, kFeatureGeneral));
    // The element has to be written before its record number is read, since the cases below are
    // built from that number.
    ASSERT_TRUE(Host::PlaceElement(*element, std::to_string(slot)) && element->WriteToDisk());
    const int32_t recNum = element->GetRecNum();

    // 0 stands for the element by its code, and any other number for a selection of that one.
    const auto fill = [&](Form& form, int32_t selected) {
      // Payroll items mark a selection with a code of their own, so the general selection code
      // would not do for that list.
      const uint32_t selection = list == kPayrollItemList ? kCritPayItemSelection : kCritSelection;
      form.listCrit[slot] = selected == 0 ? EdListCritTag{.code = CodeOf(list, recNum)}
                                          : EdListCritTag{.code = selection, .bits = BitsOf({selected})};
    };
    // The code and a selection of the same element meet in a selection with one bit. A selection
    // of the next record number shares nothing with it and must be a contradiction.
    Expect<int32_t>({{0, recNum, "1"}, {0, recNum + 1, "0!"}}, fill, [&](const Form& form) {
      return std::to_string(CountBitsInMap(form.listCrit[slot].bits));
    });
  }
}

// What a search lets through of the combined criteria must be what it lets through of each, for every pair of
// criteria: all, selections, groups, single elements and, for accounts, the computed groups.
TEST_F(FormIntersection, ListSlotsSelectWhatBothSidesSelect) {
  // Describes one slot to try: where it sits in the form and in the record, the list behind it,
  // and what to create and combine. The form and the record number their slots differently, so
  // both indexes are needed.
  struct Slot {
    int inForm, inRecord;
    EdListTypeType list;
    std::vector<int32_t> types;   // Of the elements to make.
    std::vector<uint32_t> codes;  // Groups, and for accounts the computed ones as kinds with 100 added.
  };
  // A slot needs at least two elements, because the criteria below use the first two and the last.
  // With three or more, the two selections overlap in the second element without being equal.
  const Slot slots[] = {
      {CritEditSlot::kAccounts,
       CritSlot::kAccounts,
       kAccountList,
       {kBankAccount, kBankAccount, kFixedAssetAccount, kExpenseAccount, kPayableAccount},
       {kCritFirstGroup + 1, kCritFirstGroup + kBankAccount, kCritFirstGroup + 22, 100 + kAccntCritCashFlow,
        100 + kAccntCritBankAndUndeposited, 100 + kAccntCritPayableAndSalesTax}},
      {CritEditSlot::kSourceAccounts,
       CritSlot::kSourceAccounts,
       kAccountList,
       {kBankAccount, kExpenseAccount, kPayableAccount},
       {kCritFirstGroup + kBankAccount, 100 + kAccntCritCashFlow}},
      {CritEditSlot::kNames,
       CritSlot::kNames,
       kNameList,
       {kCustomerName, kVendorName, kEmployeeName, kOtherName, kVendorName},
       {kCritFirstGroup + kCustomerName, kCritFirstGroup + kVendorName, kCritFirstGroup + kPayeeNames}},
      {CritEditSlot::kItems,
       CritSlot::kItems,
       kItemList,
       {ITEM_SERVICE, ITEM_INVENTORY, ITEM_PART, ITEM_ASSEMBLY},
       {kCritFirstGroup + ITEM_PART, kCritFirstGroup + ITEM_ANY_STOCKED}},
      {CritEditSlot::kClasses, CritSlot::kClasses, kClassList, {0, 0, 0}, {}},
      {CritEditSlot::kCustomerTypes, CritSlot::kCustomerTypes, kCustomerTypeList, {0, 0, 0}, {}},
      {CritEditSlot::kPayrollItems, CritSlot::kPayrollItems, kPayrollItemList, {0, 0, 0}, {}},
      {CritEditSlot::kTerms, CritSlot::kTerms, kTermList, {0, 0, 0}, {}},
      {CritEditSlot::kSites, CritSlot::kSites, kSiteList, {0, 0, 0}, {}},
      {CritEditSlot::kNames3,
       CritSlot::kNames3,
       kNameList,
       {kCustomerName, kVendorName, kVendorName},
       {kCritFirstGroup + kVendorName}},
  };

  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.inForm);
    EdListTag* list = EdListTypeToList(slot.list);
    std::vector<int32_t> recNums;
    for (const int32_t type : slot.types) {
      const std::unique_ptr<CAbstractEdListElement> element(EdListInstantiateClass(list, 0, kFeatureGeneral));
      // The slot number is part of the name because several slots share a list, such as the two
      // account slots, and their elements must not collide.
      ASSERT_TRUE(Host::PlaceElement(*element, fmt::format("E{}-{}", slot.inForm, recNums.size())));
      // The type is set before the write so that the stored element belongs to the groups that are
      // tried later.
      element->Edit().type = type;
      ASSERT_TRUE(element->WriteToDisk());
      recNums.push_back(element->GetRecNum());
    }

    const uint32_t selection = slot.list == kPayrollItemList ? kCritPayItemSelection : kCritSelection;
    // Functions are kept rather than criteria because the bits of a criterion have to be freed;
    // every use makes a fresh one and releases it. The fixed ones are no restriction, an empty
    // selection, two overlapping selections, and the first and last elements by code.
    std::vector<std::function<EdListCritTag()>> criteria = {
        [] { return EdListCritTag{}; },
        [&] { return EdListCritTag{.code = selection, .bits = BitsOf({})}; },
        [&] {
          return EdListCritTag{.code = selection, .bits = BitsOf({recNums[0], recNums[1]})};
        },
        [&] {
          return EdListCritTag{.code = selection, .bits = BitsOf({recNums[1], recNums.back()})};
        },
        [&] { return EdListCritTag{.code = CodeOf(slot.list, recNums[0])}; },
        [&] { return EdListCritTag{.code = CodeOf(slot.list, recNums.back())}; },
    };
    for (const uint32_t code : slot.codes) {
      // The code is captured by value because the function outlives this loop. 100 and above means
      // a computed group, so 103 would become kind 3; a plain group code must therefore stay below
      // 100.
      criteria.push_back([code] {
        return code >= 100 ? EdListCritTag{.kind = int8_t(code - 100)} : EdListCritTag{.code = code};
      });
    }

    // The form receives a copy of the criterion, which lets the caller free its own right after
    // the forms are made.
    const auto formWith = [&](const EdListCritTag& crit) {
      FormPtr form = NewForm();
      EdListCritCopy(&form->listCrit[slot.inForm], &crit);
      return form;
    };
    // The elements, as digits of their place, that a search of the form's record lets through.
    const auto selected = [&](TCritEditTag& form) {
      // Goes the way a search does: the form becomes a record, the record's bits are filled, and
      // only then is each element tested against the slot.
      const CritPtr crit(EditToCrit(&form));
      FillTCritBits(crit.get());
      std::string places;
      for (size_t place = 0; place < recNums.size(); ++place) {
        const std::unique_ptr<CAbstractEdListElement> element(
            EdListInstantiateClass(list, recNums[place], kFeatureGeneral));
        if (EdListCritIsRecNumIn(&crit->listCrit[slot.inRecord], element.get(), slot.list))
          places += std::to_string(place);
      }
      return places;
    };

    // All ordered pairs are tried, including a criterion with itself, so the reverse order needs
    // no separate run.
    for (size_t i = 0; i < criteria.size(); ++i) {
      for (size_t j = 0; j < criteria.size(); ++j) {
        SCOPED_TRACE(fmt::format("criteria {} and {}", i, j));
        EdListCritTag first = criteria[i](), second = criteria[j]();
        const FormPtr a = formWith(first), b = formWith(second);
        EdListCritFree(&first);
        EdListCritFree(&second);

        std::string both;
        std::ranges::set_intersection(selected(*a), selected(*b), std::back_inserter(both));
        const FormPtr result(TCritEditAnd(a.get(), b.get()));
        // The mark is a promise that nothing can match, so the expected places must be empty. The
        // reverse is not demanded: an unmarked result may also select nothing, as long as it
        // agrees with the intersection.
        if (result->nothingMatches) {
          EXPECT_EQ(both, "");
        } else {
          EXPECT_EQ(selected(*result), both);
        }
      }
    }
  }
}

TEST_F(FormIntersection, OnlyTheFirstAccountSlotWantsBit3OfBoth) {
  // Flags of both sides are joined, except that bit 3 (0x8) in slot 0 must be set on both. 0xA
  // with 0 therefore leaves 2 in slot 0 but a in slot 1, while 0xA with 0x8 gives a in both.
  Expect<uint32_t>(
      {{0xA, 0x8, "a a"}, {0xA, 0, "2 a"}},
      [](Form& form, uint32_t flags) { form.listCrit[0].flags = form.listCrit[1].flags = flags; },
      [](const Form& form) {
        return fmt::format("{:x} {:x}", form.listCrit[0].flags, form.listCrit[1].flags);
      });
}

using Range = std::pair<uint32_t, uint32_t>;

std::string Shown(DateType32 from, DateType32 to) { return fmt::format("{}-{}", Digits(from), Digits(to)); }

TEST_F(FormIntersection, Dates) {
  // The later start and the earlier end are taken. If the start then lies after the end, as with
  // January and February, both dates are cleared and the form is marked.
  const Case<Range> overlapping = {{20240101, 20240630}, {20240401, 20241231}, "20240401-20240630"};
  const Case<Range> apart = {{20240101, 20240131}, {20240201, 20240228}, "0-0!"};
  for (const auto range : {&Form::range1, &Form::range3, &Form::range4, &Form::range5, &Form::range7,
                           &Form::range8, &Form::relativeCrit}) {
    Expect<Range>(
        {overlapping, apart}, [&](Form& form, Range days) { form.*range = Days(days.first, days.second); },
        [&](const Form& form) { return Shown((form.*range).from, (form.*range).to); });
  }

  // This range is a pair of separate dates rather than a DateCritTag. 0 is an open end, and so is
  // an impossible date such as 20240230 or month 13. Both ends belong to the range, so a start and
  // an end on the same day leave that one day.
  Expect<Range>(
      {overlapping,
       apart,
       {{20240101, 0}, {0, 0}, "20240101-0"},
       {{20240101, 20240230}, {20241301, 20240301}, "20240101-20240301"},
       {{20240101, 0}, {0, 20240101}, "20240101-20240101"},
       {{20240102, 0}, {0, 20240101}, "0-0!"}},
      [](Form& form, Range days) { form.range9From = Day(days.first), form.range9To = Day(days.second); },
      [](const Form& form) { return Shown(form.range9From, form.range9To); });

  // Of two base dates the earlier is kept, without a contradiction. An impossible date does not
  // take part, so 20240301 wins over 20240230.
  Expect<int>(
      {{20240301, 20240101, "20240101"}, {20240301, 20240230, "20240301"}, {0, 20240230, "0"}},
      [](Form& form, int day) { form.baseDate = Day(day); },
      [](const Form& form) { return std::to_string(Digits(form.baseDate)); });
}

// Any two ranges, open or closed, explicit or named, select together the days that both select.
TEST_F(FormIntersection, DateRangesSelectTheDaysThatBothSelect) {
  // A negative count in DateSub moves forward, so the days run from 400 before today to 100 after
  // it, with the null date standing for an open end.
  const DateType32 today = GetSystemDate();
  const DateType32 days[] = {NullDate(), DateSub(today, 400), DateSub(today, 31),  DateSub(today, 1),
                             today,      DateSub(today, -9),  DateSub(today, -100)};
  std::vector<DateCritTag> ranges;
  for (const DateType32 from : days) {
    for (const DateType32 to : days) {
      // Reversed ranges are left out. Of the 49 pairs, 13 have an open end and 21 more are in
      // order, which makes 34 explicit ranges.
      if (from.IsZero() || to.IsZero() || from <= to)
        ranges.push_back({.kind = kExplicitRange, .from = from, .to = to});
    }
  }
  ranges.push_back({});
  for (const DateCritKind kind :
       {kThisMonth, kLastMonth, kThisYear, kThroughToday, kNextWeek, kLastYearToDate}) {
    ranges.push_back({.kind = kind});
  }

  // Null bounds as the ends of the calendar.
  const auto bounds = [](DateCritTag range) {
    // The argument is a copy, so expanding a named period here leaves the original named by its
    // kind.
    ExpandDateCrit(&range);
    return std::pair(range.from.IsZero() ? LowDate() : range.from, range.to.IsZero() ? MaxDate() : range.to);
  };
  for (const auto field :
       {&Form::range1, &Form::range3, &Form::range4, &Form::range5, &Form::range7, &Form::range8}) {
    for (const DateCritTag& first : ranges) {
      for (const DateCritTag& second : ranges) {
        const auto [firstFrom, firstTo] = bounds(first);
        const auto [secondFrom, secondTo] = bounds(second);
        // With open ends moved to the ends of the calendar, the intersection is simply the later
        // start and the earlier end, and it is empty when they cross.
        const DateType32 from = std::max(firstFrom, secondFrom), to = std::min(firstTo, secondTo);

        const FormPtr a = NewForm(), b = NewForm();
        (*a).*field = first;
        (*b).*field = second;
        const FormPtr both(TCritEditAnd(a.get(), b.get()));
        // The result is reduced to bounds as well, so it may be a named period or an explicit
        // range as long as it covers the same days.
        const auto [bothFrom, bothTo] = bounds((*both).*field);
        EXPECT_EQ(both->nothingMatches ? "!" : Shown(bothFrom, bothTo), from <= to ? Shown(from, to) : "!")
            << Shown(first.from, first.to) << " kind " << int(first.kind) << " and "
            << Shown(second.from, second.to) << " kind " << int(second.kind);
      }
    }
  }
}

TEST_F(FormIntersection, RelativeDates) {
  struct Input {
    int mode, days;
    DateCritTag crit = {};
  };
  const DateCritTag march = Days(20240301, 20240331);
  // Counts go back from the base date of 20240401. 10 days before is 20240322, and mode 1 with
  // March keeps the days from there to 20240331, written as an explicit range under mode 3. 40
  // days before is 20240221; mode 2 ends there, before March begins, so nothing is left. Mode 3
  // without a period yields to the other side.
  Expect<Input>(
      {{{0, 30}, {0, 30}, "0 30 0-0"},
       {{0, 30}, {0, 60}, "3 0 0-0!"},
       {{1, 30}, {1, 60}, "1 60 0-0"},
       {{2, -30}, {2, 60}, "2 -30 0-0"},
       {{1, 30}, {2, 30}, "3 0 0-0!"},
       {{1, 30}, {3, 5}, "1 30 0-0"},
       {{1, 10}, {3, 5, march}, "3 0 20240322-20240331"},
       {{2, 40}, {3, 5, march}, "3 0 0-0!"}},
      [](Form& form, const Input& input) {
        // A fixed base date on both sides makes the counts resolve to known days whatever day the
        // test runs.
        form.baseDate = Day(20240401);
        form.relativeMode = input.mode, form.relativeDays = input.days, form.relativeCrit = input.crit;
      },
      [](const Form& form) {
        return fmt::format("{} {} {}", form.relativeMode, form.relativeDays,
                           Shown(form.relativeCrit.from, form.relativeCrit.to));
      });
}

// A period named by its kind must be taken with the dates of today, whatever dates the form still holds.
TEST_F(FormIntersection, RelativeDaysWithAPeriodSelectTheDaysThatBothSelect) {
  using std::chrono::days, std::chrono::sys_days;
  // Dates are turned into day counts because the expected ranges need plain day arithmetic across
  // months and years.
  const auto toDays = [](DateType32 date) {
    return sys_days(std::chrono::year(date.GetYear()) / date.GetMonth() / date.GetDay());
  };
  const auto toDate = [](sys_days day) {
    const std::chrono::year_month_day ymd(day);
    return DateType32::FromFields(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
  };
  const sys_days today = toDays(GetSystemDate()), first = toDays(LowDate()), last = toDays(MaxDate());

  // These two kinds are added by name and the rest come from the loop, which skips the explicit
  // range because that kind has no days of its own.
  std::vector<DateCritKind> kinds = {kNextFourWeeks, kThisYearToLastMonth};
  for (int kind = kToday; kind <= kThroughLastYear; ++kind) {
    if (kind != kExplicitRange) kinds.push_back(DateCritKind(kind));
  }
  for (const DateCritKind kind : kinds) {
    DateCritTag period = {.kind = kind};
    ExpandDateCrit(&period);
    const sys_days periodFrom = period.from.IsZero() ? first : toDays(period.from);
    const sys_days periodTo = period.to.IsZero() ? last : toDays(period.to);

    for (const int mode : {kOnRelativeDay, kSinceRelativeDay, kUntilRelativeDay}) {
      for (const int count : {-400, -40, -1, 0, 1, 10, 40, 100, 400, 800}) {
        // A positive count lies in the past and a negative one in the future: 10 is ten days ago
        // and -1 is tomorrow.
        const sys_days day = today - days(count);
        // "Since" opens the upper end and "until" the lower one, while "on" keeps both ends at the
        // same day. The result is then cut to the period.
        const sys_days from = std::max(periodFrom, mode == kUntilRelativeDay ? first : day);
        const sys_days to = std::min(periodTo, mode == kSinceRelativeDay ? last : day);
        const std::string expected = from <= to ? Shown(toDate(from), toDate(to)) : "!";

        for (const bool periodFirst : {false, true}) {
          SCOPED_TRACE(fmt::format("kind {} mode {} days {} {}", int(kind), mode, count, periodFirst));
          const FormPtr byDays = NewForm(), byPeriod = NewForm();
          byDays->relativeMode = mode, byDays->relativeDays = count;
          // The dates of January 1999 are stale on purpose of the case: if the combination read
          // them instead of working out the kind for today, the result would not match the
          // expected days.
          byPeriod->relativeCrit = {.kind = kind, .from = Day(19990101), .to = Day(19990131)};
          const FormPtr both(periodFirst ? TCritEditAnd(byPeriod.get(), byDays.get())
                                         : TCritEditAnd(byDays.get(), byPeriod.get()));

          // The remaining checks read relativeCrit, which tells the result only in this mode, so
          // the test stops here if the mode is another.
          ASSERT_EQ(both->relativeMode, kByRelativeCrit);
          DateCritTag result = both->relativeCrit;
          ExpandDateCrit(&result);
          const DateType32 resultFrom = result.from.IsZero() ? LowDate() : result.from;
          const DateType32 resultTo = result.to.IsZero() ? MaxDate() : result.to;
          EXPECT_EQ(both->nothingMatches ? "!" : Shown(resultFrom, resultTo), expected);
        }
      }
    }
  }
}

TEST_F(FormIntersection, Numbers) {
  // 0 is an open end at either side. The numbers are unsigned: read as signed, 0xFFFFFFFF and
  // 0x80000000 would be below 10 and the fourth case would wrongly be a contradiction.
  Expect<Range>(
      {{{10, 20}, {0, 0}, "10-20"},
       {{10, 20}, {20, 30}, "20-20"},
       {{10, 0}, {15, 0}, "15-0"},
       {{10, 0xFFFFFFFF}, {0, 0x80000000}, "10-2147483648"},
       {{10, 20}, {21, 0}, "0-0!"}},
      [](Form& form, Range range) { std::tie(form.numberFrom, form.numberTo) = range; },
      [](const Form& form) { return fmt::format("{}-{}", form.numberFrom, form.numberTo); });
}

TEST_F(FormIntersection, DocumentNumbers) {
  using Input = std::pair<const char*, const char*>;
  // Digits are compared as numbers, not as text: 150 lies between 99 and 200, and 10 comes after
  // 9. A first number without a last one means that number alone, so 150 and 151 clash, whereas a
  // last number alone is an open start. A range combined with no restriction is kept as it is,
  // even 9 to 7.
  Expect<Input>(
      {{{"150", ""}, {"150", ""}, "150-"},
       {{"150", ""}, {"151", ""}, "-!"},
       {{"99", "200"}, {"150", ""}, "150-"},
       {{"99", "200"}, {"200", ""}, "200-"},
       {{"99", "200"}, {"1000", ""}, "-!"},
       {{"99", "200"}, {"98", ""}, "-!"},
       {{"", "200"}, {"7", ""}, "7-"},
       {{"", ""}, {"7", ""}, "7-"},
       {{"", ""}, {"9", "7"}, "9-7"},
       {{"9", "200"}, {"10", "1000"}, "10-200"},
       {{"", "200"}, {"10", "1000"}, "10-200"},
       {{"", "200"}, {"", "30"}, "-30"},
       {{"1", "9"}, {"10", "20"}, "-!"}},
      [](Form& form, Input range) {
        Util::CopyText(form.docNumFrom, range.first);
        Util::CopyText(form.docNumTo, range.second);
      },
      [](const Form& form) { return fmt::format("{}-{}", form.docNumFrom, form.docNumTo); });
}

TEST_F(FormIntersection, AmountsNeverContradict) {
  using Input = std::pair<int, const char*>;
  const char* none = "3, 0.00 empty, 0.00 empty";
  // Criteria that cannot be joined fall back to mode 3 with empty amounts, and no case is marked.
  // Mode 3, or mode 2 with an empty amount, yields to the other side, which then comes whole with
  // its second amount. For equal modes one amount is kept: 200 of 100 and 200 in mode 2, but 100
  // in mode 1.
  Expect<Input>(
      {{{3, "1"}, {3, "2"}, none},
       {{1, ""}, {2, ""}, none},
       {{3, "1"}, {1, "2"}, "1, 2.00, 9.00"},
       {{2, ""}, {1, "2"}, "1, 2.00, 9.00"},
       {{1, "2"}, {2, "2"}, none},
       {{0, "2"}, {0, "2"}, "0, 2.00, 0.00 empty"},
       {{0, "2"}, {0, "-2"}, none},
       {{2, "100"}, {2, "200"}, "2, 200.00, 0.00 empty"},
       {{1, "100"}, {1, "200"}, "1, 100.00, 0.00 empty"},
       {{4, "100"}, {4, "-200"}, "4, -200.00, 0.00 empty"}},
      [](Form& form, Input input) {
        // The second amount is 9 on both sides, so the shown text tells whether it was carried
        // over or dropped.
        form.amountMode = input.first, form.amount1 = Money(input.second), form.amount2 = Money("9");
      },
      [](const Form& form) {
        return fmt::format("{}, {}, {}", form.amountMode, Support::Describe(form.amount1),
                           Support::Describe(form.amount2));
      });
}

}  // namespace
