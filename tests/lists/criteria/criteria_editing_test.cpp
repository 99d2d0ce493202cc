/*
 * Checks the form in which criteria are edited and its conversion into a record. The conversion
 * tests set a few fields of one form, convert it and compare the record, so what they pin down is
 * the mapping between slots, bytes, codes and dates. Each conversion yields a new record that the
 * test owns, but it also writes expanded dates back into the form. The copying test counts live
 * memory blocks instead, so its own forms must be gone before the last check.
 */
#include "vxtools/lists/criteria/criteria_editing.h"

#include <cstring>

#include "criteria_fixture.h"
#include "support/time_zone.h"
#include "vxtools/lists/criteria/aux_report_data.h"

namespace {

using Form = TCritEditTag;

class CriteriaEditing : public CriteriaTest {
 protected:
  CritPtr Converted() { return CritPtr(EditToCrit(form.get())); }

  FormPtr form = NewForm();
};

TEST_F(CriteriaEditing, CopyIsDeepAndDeleteFreesEverything) {
  // Taken once the fixture's own form exists, so that form is in both counts and cannot make them
  // differ.
  const size_t blocks = LiveBlocks();
  FormPtr source = NewForm(), target = NewForm();
  source->listCrit[24] = {.code = kCritSelection, .bits = BitsOf({3})};
  source->textVector = new CritTextVector{"a", "b", "c"};
  source->auxReportData = new AuxReportData;
  source->auxReportData->numbers[4] = source->auxReportData->options[1] = source->auxReportData->lastNumber =
      9;
  source->auxReportData->texts.reset(new AuxReportData::NumberedTexts{{1, "one"}});
  source->SetView({4});
  source->opt28 = source->editLong1 = 1;
  source->amount3 = Money("2");
  // The target starts with parts of its own, which the copy must free; otherwise they would show
  // up in the final block count.
  target->listCrit[0].bits = BitsOf({1});
  target->textVector = new CritTextVector{"old"};

  // Copying a form onto itself comes first: if that freed the old parts before reading them, the
  // next copy would have nothing valid to read.
  TCritEditCopy(source.get(), source.get());
  TCritEditCopy(target.get(), source.get());
  // After the reset this pointer is just a lookup key. Deleting the form must drop its context, or
  // a later form at the same address would inherit it.
  const Form* deleted = source.get();
  CTCritEditHelper::SetContext(deleted, "Open invoices");
  EXPECT_EQ(CTCritEditHelper::GetContext(deleted), "Open invoices");
  source.reset();
  EXPECT_EQ(CTCritEditHelper::GetContext(deleted), "");

  EXPECT_EQ(Listed(target->listCrit[24].bits) + Listed(target->listCrit[0].bits), "(3)none");
  EXPECT_THAT(*target->textVector, testing::ElementsAre("a", "b", "c"));
  const AuxReportData& aux = *target->auxReportData;
  EXPECT_EQ(aux.numbers[4] + aux.options[1] + aux.lastNumber, 27);
  EXPECT_THAT(*aux.texts, testing::ElementsAre(testing::Pair(1, "one")));
  EXPECT_TRUE(target->GetView().test(4) && target->opt28 == 1 && target->amount3 == Money("2"));
  EXPECT_EQ(target->editLong1, 0u);

  TCritEditCopy(target.get(), form.get());
  EXPECT_TRUE(target->textVector == nullptr && target->auxReportData == nullptr);
  target.reset();
  EXPECT_EQ(LiveBlocks(), blocks);
}

TEST_F(CriteriaEditing, SeventeenSlotsCanNameElements) {
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    SCOPED_TRACE(slot);
    const auto namesElements = [&](uint32_t code) {
      form->listCrit[kFormSlotOfRecordSlot[slot]].code = code;
      return TCritEditHasSelectedItems(form.get());
    };
    const auto list = EdListTypeType{kListOfRecordSlot[slot]};
    const bool examined = slot <= 14 || slot == 22 || slot == 23;
    // The payroll item list is the odd one out: code 1 does not count there, but the code just
    // below that of its first element does.
    EXPECT_EQ(namesElements(1), examined && list != kPayrollItemList);
    EXPECT_EQ(namesElements(CodeOf(list, 1)), examined);
    EXPECT_EQ(namesElements(CodeOf(list, 1) - 1), list == kPayrollItemList);
    EXPECT_FALSE(namesElements(0));
  }
}

TEST_F(CriteriaEditing, NewFormGivesANewRecordWhateverLiesBehindItsNuls) {
  std::memset(form->text10 + 1, 'x', sizeof form->text10 - 1);
  std::memset(form->customFieldText[44] + 1, 'x', 30);
  EXPECT_TRUE(*Converted() == TCritType());
}

TEST_F(CriteriaEditing, ValuesReachTheRecord) {
  // No terminator is left in this buffer, yet the record must hold exactly 13 characters and then
  // end.
  std::memset(form->text12, 'x', sizeof form->text12);
  Util::CopyText(form->text19, "last");
  form->textVector = new CritTextVector{"a", "b"};
  form->SetView({2, 3});
  form->signedOpt = -2;
  form->amount2 = Money("3");
  form->range9To = Day(20240102);

  const CritPtr crit = Converted();
  EXPECT_EQ(crit->text12, std::string(13, 'x'));
  EXPECT_STREQ(crit->text19, "last");
  EXPECT_TRUE(crit->textVector != form->textVector && *crit->textVector == *form->textVector);
  EXPECT_EQ(crit->GetView(), (TViewBitset{2, 3}));
  EXPECT_EQ(crit->long7, -2);
  EXPECT_EQ(crit->amount2, Money("3"));
  EXPECT_EQ(Digits(crit->range9To), 20240102);
}

TEST_F(CriteriaEditing, SlotsChangePlaces) {
  for (int slot = 0; slot < kListCritSlots; ++slot) form->listCrit[slot].code = 100 + slot;
  // Form slot 9 feeds record slot 11. Its selection code becomes 0 there while the bits move
  // along, so the bits alone carry the choice.
  form->listCrit[9] = {.code = kCritPayItemSelection, .bits = BitsOf({4})};

  const CritPtr crit = Converted();
  for (int slot = 0; slot < kListCritSlots; ++slot) {
    EXPECT_EQ(crit->listCrit[slot].code, slot == 11 ? 0u : 100u + kFormSlotOfRecordSlot[slot]);
  }
  EXPECT_EQ(Listed(crit->listCrit[11].bits), "(4)");
}

TEST_F(CriteriaEditing, FlagBytesBecomeBits) {
  // The bits for the bytes 0x01 and 0x06.
  const struct {
    uint8_t Form::*byte;
    uint32_t forOne, forSix;
  } rows[] = {
      {&Form::flagBit2, 0x4, 0x4},
      {&Form::flagBit5, 0x20, 0x20},
      {&Form::nothingMatches, 0x40, 0x40},
      {&Form::flagBits7To8, 0x80, 0x100},
      {&Form::flagBit9, 0x200, 0x200},
      {&Form::flagBit14, 0x4000, 0x4000},
      {&Form::flagBits15To16, 0x8000, 0x10000},
      {&Form::flagBit17, 0x20000, 0x20000},
      {&Form::flagBit19, 0x80000, 0x80000},
      {&Form::flagBit20, 0x100000, 0x100000},
      {&Form::flagBit21, 0x200000, 0},
      {&Form::flagBit22, 0x400000, 0},
      {&Form::flagBit23, 0x800000, 0x800000},
      {&Form::flagBits24To25, 0x1000000, 0x2000000},
      {&Form::flagBit28, 0x10000000, 0x10000000},
      {&Form::flagBit29, 0x20000000, 0x20000000},
      {&Form::flagBit30, 0x40000000, 0x40000000},
  };
  // Bit 8 is set in a fresh record, so this byte is zeroed to let each row see its own bits alone.
  form->flagBits7To8 = 0;
  for (const auto& [byte, forOne, forSix] : rows) {
    *form.*byte = 1;
    // The byte 0x06 has its lowest bit clear, so it tells the fields that accept any of these
    // values from flagBit21 and flagBit22, which then give 0. The two-bit fields answer 1 with
    // their lower bit and 6 with their upper one.
    EXPECT_EQ(Converted()->flags1, forOne);
    *form.*byte = 6;
    EXPECT_EQ(Converted()->flags1, forSix);
    *form.*byte = 0;
  }
}

TEST_F(CriteriaEditing, NeedsFollowTheSelectorAndTwoOfTheNameSlots) {
  const auto needs = [&] {
    const CritPtr crit = Converted();
    std::string set;
    for (int need = 0; need < std::ssize(crit->needs); ++need) {
      if (crit->needs[need] == 1) set += std::to_string(need) + ' ';
    }
    return set;
  };
  for (const int slot : {18, 19, 20}) {
    for (const EdListCritTag& inUse :
         {EdListCritTag{.code = 5}, {.code = 1}, {.kind = 1}, {.flags = 2}, {.flags = 4}}) {
      form->listCrit[slot] = inUse;
      EXPECT_EQ(needs(), slot == 20 ? "" : "5 14 ");
    }
    // A negative kind and the flags 1 and 8 do not count as use. This also empties the slot before
    // the next one is tried.
    form->listCrit[slot] = {.kind = -1, .flags = 0x9};
    EXPECT_EQ(needs(), "");
  }

  form->selectorText[0] = 'x';
  const std::pair<int, int> selectors[] = {{0, 0},  {1, 12}, {2, 10}, {3, 11}, {4, 13},
                                           {5, 12}, {6, 10}, {8, 13}, {9, 9},  {0x85, 0x85}};
  for (const auto& [inForm, inRecord] : selectors) {
    form->selectorCode = inForm;
    EXPECT_EQ(Converted()->selectorCode, inRecord);
    EXPECT_EQ(needs(), inForm != 0 ? "38 39 " : "39 ");
  }
}

// Pins today to 15 June 2020 in UTC, so that ranges such as last month have the same dates
// whenever and wherever the tests run.
class CriteriaDates : public CriteriaEditing {
 protected:
  CriteriaDates() { Support::UseTimeZone("UTC0"); }

  const Support::FakeClock onThe15thOfJune2020;
};

TEST_F(CriteriaDates, AreExpandedInTheFormExceptTheSixth) {
  form->range1.kind = kThisYear;
  form->range3.kind = kToday;
  form->range4.kind = kYesterday;
  form->range5.kind = kThisMonth;
  form->range6 = {.kind = kToday, .from = Day(19990101), .to = Day(19990102)};
  form->range7.kind = kLastMonth;
  form->range8.kind = kNextMonth;
  form->relativeCrit.kind = kLastYear;

  const CritPtr c = Converted();
  std::vector<int> days;
  for (const DateType32 date :
       {c->range1From, c->range1To, c->range3From, c->range3To, c->range4From, c->range4To, c->range5From,
        c->range5To, c->range6From, c->range6To, c->range7From, c->range7To, c->range8From, c->range8To,
        c->relativeFrom, c->relativeTo}) {
    days.push_back(Digits(date));
  }
  EXPECT_THAT(days, testing::ElementsAre(20200101, 20201231, 20200615, 20200615, 20200614, 20200614, 20200601,
                                         20200630, 19990101, 19990102, 20200501, 20200531, 20200701, 20200731,
                                         20190101, 20191231));
  EXPECT_EQ(Digits(form->range1.to), 20201231);
}

TEST_F(CriteriaDates, RelativeRangeCountsBackFromTheBaseDateOrToday) {
  // Mode 0 gives the single day that lies ten days before the base, mode 1 all from that day on,
  // mode 2 all up to it. Ten days before 20240305 is 20240224, because February 2024 has 29 days.
  // A null or illegal base gives way to today, hence 20200605, and leaves the record's base date
  // null.
  const struct {
    int mode, base, useBase, from, to, recordBase;
  } cases[] = {
      {0, 0, 1, 20200605, 20200605, 0},
      {0, 20240230, 1, 20200605, 20200605, 0},
      {1, 20240305, 0, 20240224, 99991231, 0},
      {2, 20240305, 1, 19010101, 20240224, 20240305},
      {3, 0, 0, 0, 20200101, 0},
      {4, 0, 0, 0, 0, 0},
  };
  form->relativeDays = 10;
  // 20190229 does not exist, so mode 3, which takes its dates from here, yields a null start and
  // keeps the end.
  form->relativeCrit = Days(20190229, 20200101);
  for (const auto& [mode, base, useBase, from, to, recordBase] : cases) {
    form->relativeMode = mode;
    form->baseDate = Day(base);
    // This decides only whether the record receives the base date: mode 1 still counts back from
    // 20240305 with it at 0.
    form->useBaseDate = useBase;
    const CritPtr crit = Converted();
    EXPECT_THAT((std::vector{Digits(crit->relativeFrom), Digits(crit->relativeTo), Digits(crit->baseDate)}),
                testing::ElementsAre(from, to, recordBase));
  }
}

}  // namespace
