/*
 * Checks how a criteria record starts out, copies, resets and compares, and what happens when
 * memory runs out. The record holds raw pointers to bitmaps, texts and other blocks, so ownership
 * is the main theme: records are filled with distinguishable parts, copied or taken over, and the
 * survivors are inspected after the source is gone. Equality is used as a shortcut in several
 * tests although it ignores many fields, which is why the parts are also checked one by one.
 */
#include "vxtools/lists/criteria/criteria_record.h"

#include <functional>

#include "criteria_fixture.h"
#include "vxtools/containers/int_set.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/filters/filter_bag.h"

namespace {

class CriteriaRecord : public CriteriaTest {
 protected:
  static void GiveParts(TCritType& crit, int32_t number) {
    for (const int slot : {0, 11, 24}) crit.listCrit[slot] = {.code = 7, .bits = BitsOf({number}), .kind = 2};
    SetAddElem(&crit.numberSet, number);
    crit.textVector = new CritTextVector{"one", "two"};
    crit.filterBag = new CFilterBag;
    crit.filterBag->Add(new CFilter(kMainComponent, kFieldName));
    crit.extraBlock = Util::GetMemoryManager().Allocate(10);
    crit.valueSet = {number};
    crit.long10 = crit.long11 = crit.numberFrom = number;
    crit.SetExclusionView({number});
  }

  static void ExpectCopyOf(int32_t number, const TCritType& crit) {
    for (const int slot : {0, 11, 24}) {
      EXPECT_EQ(Listed(crit.listCrit[slot].bits), "(" + std::to_string(number) + ")");
      EXPECT_EQ(crit.listCrit[slot].code, 7u);
    }
    EXPECT_EQ(SetGetElem(crit.numberSet, 0), number);
    EXPECT_THAT(*crit.textVector, testing::ElementsAre("one", "two"));
    EXPECT_TRUE(crit.long10 == uint32_t(number) && crit.numberFrom == uint32_t(number));
    EXPECT_TRUE(crit.GetExclusionView().test(number));
    EXPECT_TRUE(crit.filterBag == nullptr && crit.extraBlock == nullptr);
  }
};

TEST_F(CriteriaRecord, StartsWithTheNeutralValues) {
  const CritPtr crit(GetTCrit());
  EXPECT_THAT((std::vector<int>{crit->amountMode, crit->amount3Mode, crit->code1, crit->code2, crit->opt6,
                                crit->opt24}),
              testing::ElementsAre(3, 3, 32002, 9950, 1, 1));
  EXPECT_EQ(crit->flags1, 0x100u);
  EXPECT_EQ(crit->flags2, 0u);
  for (const BalType& amount : {crit->amount1, crit->amount2, crit->amount3})
    EXPECT_EQ(amount.GetFlags(), 0x30);

  // The record reads the preferences while it is constructed, and either kind of tracking is
  // enough to set this flag.
  PrefGetPrefHandle()->SetLotNumberTracking(true);
  EXPECT_EQ(TCritType().flags2, 0x40u);
  PrefGetPrefHandle()->SetLotNumberTracking(false);
  PrefGetPrefHandle()->SetSerialNumberTracking(true);
  EXPECT_EQ(TCritType().flags2, 0x40u);
}

TEST_F(CriteriaRecord, CopiesOwnTheirPartsAndEachPartIsFreedOnce) {
  // These bits stay the property of the test. The records share the pointer through extraCrit and
  // must not free it, or this block would be released twice.
  const Util::Block<VBitMapTag> applicationsBits(BitsOf({1}));
  const size_t blocks = LiveBlocks();
  {
    CritPtr source(GetTCrit());
    GiveParts(*source, 5);
    source->extraCrit.bits = applicationsBits.get();
    const TCritType copy(*source);
    TCritType assigned;
    // Gives the assignment old parts to free. The number 6 also shows what assignment leaves
    // alone: valueSet and long11 keep it, whereas the copy constructor carries over 5.
    GiveParts(assigned, 6);
    assigned = *source;

    // Self-assignment must keep the record whole. The filter bag proves it, since a copy into
    // another record leaves that pointer null.
    const TCritType& itself = *source;
    *source = itself;
    EXPECT_NE(source->filterBag, nullptr);
    EXPECT_TRUE(copy == *source && assigned == *source);
    // The source goes first, so a copy that merely shared its parts would now point at freed
    // memory.
    source.reset();

    ExpectCopyOf(5, copy);
    ExpectCopyOf(5, assigned);
    EXPECT_TRUE(copy.valueSet == std::set{5} && copy.long11 == 5);
    EXPECT_TRUE(assigned.valueSet == std::set{6} && assigned.long11 == 6);
  }
  EXPECT_EQ(LiveBlocks(), blocks);
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_F(CriteriaRecord, DefaultLeavesThePartsToWhoeverTookThem) {
  TCritType crit, taker;
  GiveParts(crit, 5);
  // Takes over the raw pointers without duplicating the parts. From here on the taker must free
  // them, so resetting crit may only forget them; freeing them would leave the taker with dead
  // pointers.
  static_cast<CritOwnedParts&>(taker) = crit;
  DefaultTCrit(&crit);

  EXPECT_TRUE(crit == TCritType());
  EXPECT_TRUE(crit.listCrit[24] == EdListCritTag() && crit.filterBag == nullptr && crit.long11 == 0);
  // The reset does not touch valueSet, and the comparison above passes because equality ignores
  // it.
  EXPECT_EQ(crit.valueSet, std::set{5});
  EXPECT_EQ(Listed(taker.listCrit[24].bits), "(5)");
}

TEST_F(CriteriaRecord, EqualityLooksAtSomeFieldsOnly) {
  using Change = void (*)(TCritType&);
  const Change seen[] = {
      [](TCritType& c) { c.SetView({1}); },
      [](TCritType& c) { c.SetExclusionView({1}); },
      [](TCritType& c) { c.SetExclusionViewWithZeroAmount({1}); },
      [](TCritType& c) { c.range1From = LowDate(); },
      [](TCritType& c) { c.SetPaid(1); },
      [](TCritType& c) { c.text1[50] = 'x'; },
      [](TCritType& c) { c.extraCrit.flags = 1; },
      [](TCritType& c) { c.text17[40] = 'x'; },
      [](TCritType& c) { c.amount1 = Money("0"); },
      [](TCritType& c) { c.amount2 = Money("1"); },
      [](TCritType& c) { c.amount3 = Money("1"); },
  };
  // Two records can therefore be equal and still select different elements, so equality must not
  // be taken as proof that one can replace the other.
  const Change unseen[] = {
      [](TCritType& c) { c.listCrit[3].code = 9; },
      [](TCritType& c) { c.valueSet = {1}; },
      [](TCritType& c) { c.textVector = new CritTextVector(1); },
      [](TCritType& c) { c.amount3Mode = c.opt25 = c.opt26 = c.opt27 = c.opt28 = c.opt29 = 1; },
      [](TCritType& c) { c.long10 = c.long11 = c.text18[0] = c.text19[0] = 'x'; },
  };
  const auto staysEqual = [](Change change) {
    TCritType crit;
    change(crit);
    return crit == TCritType();
  };
  for (const Change& change : seen) EXPECT_FALSE(staysEqual(change)) << &change - seen;
  for (const Change& change : unseen) EXPECT_TRUE(staysEqual(change)) << &change - unseen;
}

TEST_F(CriteriaRecord, WithoutMemoryTheAnswerIsNullAndOnlyRecordsWarn) {
  // Must exist before allocations start to fail, because the conversion below needs a valid form
  // as input.
  const FormPtr form = NewForm();
  Support::MessageBoxRecorder user;
  const Support::FailingAllocations noMemory;
  EXPECT_EQ(TCritEditNew(), nullptr);
  EXPECT_EQ(TCritEditAnd(form.get(), form.get()), nullptr);
  EXPECT_EQ(user.boxes.size(), 0u);
  EXPECT_EQ(GetTCrit(), nullptr);
  EXPECT_EQ(EditToCrit(form.get()), nullptr);
  EXPECT_EQ(user.boxes.size(), 2u);
}

}  // namespace
