/*
 * Exercises the table of custom fields in memory: copying labels, searching, listing rows by view,
 * and validating a field against the limits and the forms in use. Slots 0 to 29 hold name fields
 * and 30 to 44 item fields, and several functions count items from 30, so item index 2 is slot 32.
 * Tests fill slots with Define, which also stores them, or change a slot directly to get one
 * without a record. The last two tests cover the older label record with its two upgrade steps and
 * the list of callbacks.
 */
#include <cstring>

#include "lists/custom_fields/fields.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"

namespace {

using namespace Fields;
using CustomFieldTable = Fields::Test;

constexpr int32_t kAllNames = kCustomerAccess | kVendorAccess | kEmployeeAccess;

TEST_F(CustomFieldTable, LabelsAreCopiedTrimmedAndBounded) {
  const struct {
    std::string label, kept, dropped;
  } cases[] = {{" &Size && Fit& ", "&Size && Fit&", "Size & Fit"},
               {"End&", "End&", "End"},
               {"&" + std::string(40, 'x'), "&" + std::string(30, 'x'), std::string(31, 'x')}};
  Define(32, "Item", kItemAccess).GetDataType().typeId = 2;
  char out[kCustomLabelSize];
  for (const auto& [label, kept, dropped] : cases) {
    Slot(32).SetName(label);
    Defs::CustomDictGetLabelDirectIndex(out, 32);
    EXPECT_EQ(out, kept);
    Defs::GetItemCustomDictLabel(out, 2, true);
    EXPECT_EQ(out, dropped);
  }

  // A slot with a name but no record counts as empty. The name function also turns down -1 and the
  // item slot 32, and in each case it clears the buffer.
  Slot(1).SetName("Never stored");
  for (const int16_t slot : {-1, 1, 32}) {
    Util::CopyText(out, "stale");
    Defs::GetNameCustomDictLabel(out, slot, false);
    EXPECT_STREQ(out, "");
  }

  // Item index 15 would be slot 45, past the end, so the element is left untouched. Index 2 is
  // slot 32 and fills it.
  CustItemFieldElementTag item = {.label = "stale"};
  Defs::GetItemCustomDictData(&item, 15, true);
  EXPECT_STREQ(item.label, "stale");
  Defs::GetItemCustomDictData(&item, 2, true);
  EXPECT_EQ(item.label, cases[2].dropped);
  EXPECT_EQ(item.dataType.typeId, 2);
  EXPECT_FALSE(item.forItems);

  EXPECT_TRUE(log.events.empty());
  // An index out of range is logged as a failed check, and the call still returns something that
  // can be written to. The write must not reach slot 32, whose type is still 2 at the end.
  Defs::GetNameCustomDictData(32).typeId = 5;
  Defs::GetItemCustomDictData(-1);
  Defs::GetCustomDictData(45);
  for (const std::string limit : {"NAME_CUSTOM_FIELDS", "ITEM_CUSTOM_FIELDS", "CUSTOM_FIELDS_LABELS"})
    EXPECT_TRUE(log.HasFailedCheck("entryNum >= 0 && entryNum < TOT_" + limit));
  EXPECT_EQ(Defs::GetCustomDictData(32).typeId, 2);
}

TEST_F(CustomFieldTable, Searches) {
  Define(0, "Both", kCustomerAccess | kVendorAccess);
  const int vendorId = Define(3, "Vendor", kVendorAccess).GetId();
  const int itemId = Define(30, "Item", kItemAccess).GetId();
  // Slot 1 now has a name but no id. A search for id 0 finds it, while the search for a free
  // position skips it and returns 2.
  Slot(1).SetName("Claimed");

  EXPECT_EQ(Defs::GetCustomDictIndex(itemId), 30);
  EXPECT_EQ(Defs::GetCustomDictIndex(0), 1);
  EXPECT_EQ(Defs::GetItemCustomDictIndex(itemId), 0);
  EXPECT_EQ(Defs::GetItemCustomDictIndex(vendorId), -1);
  EXPECT_EQ(Defs::GetNameCustomDictIndex(vendorId), 3);
  EXPECT_EQ(Defs::GetNameCustomDictIndex(itemId), -1);
  EXPECT_EQ(Defs::FindNewNameCustFieldPos(), 2);
  EXPECT_EQ(Defs::FindNewItemCustFieldPos(), 31);

  // Each row is slot, access bit and expected index. Vendors' fields are in slots 0 and 3, so slot
  // 3 is the second and gets 1. A name slot without the access gets the index of the last such
  // field before it, as slot 2 does with 0.
  const int relative[][3] = {{3, 2, 0}, {3, 4, 1}, {2, 4, 0}, {30, 2, -1}, {30, 8, 30}, {45, 8, -1}};
  for (const auto& [slot, bit, expected] : relative)
    EXPECT_EQ(Defs::GetCustomDictRelativeIndex(slot, static_cast<int16_t>(bit)), expected) << slot;

  int32_t position;
  // Labels match without regard to case, but the owner's text does not: in lower case it gives
  // 1243 and position -1.
  EXPECT_EQ(Defs::FindCustomFieldWithNameAndOwnerID("ITEM", kOwnCustomFieldsOwner, position), 0);
  EXPECT_EQ(position, 30);
  EXPECT_EQ(
      Defs::FindCustomFieldWithNameAndOwnerID("Item", "{b4986e55-a68b-43d3-a8fa-a026f9f261dc}", position),
      1243);
  EXPECT_EQ(position, -1);
  // Refuses a label that is taken or empty with 1242. Part of a taken label is no match.
  EXPECT_EQ(Defs::ValidatePublicCustomField("vendor"), 1242);
  EXPECT_EQ(Defs::ValidatePublicCustomField(""), 1242);
  EXPECT_EQ(Defs::ValidatePublicCustomField("Vend"), 0);
}

TEST_F(CustomFieldTable, RowsListTheFieldsOfEachView) {
  Define(2, "a", kEmployeeAccess);
  Define(4, "b", kVendorAccess | kEmployeeAccess);
  Define(31, "c", 0);
  Define(44, "d", kItemAccess);
  // Thirteen customers' fields for a view of twelve rows: slot 21 is the twelfth and has index 11,
  // slot 22 finds no row and gets -1.
  for (int slot = 10; slot < 23; ++slot) Define(slot, "customers");

  const int16_t cases[][3] = {{4, 1, -1},  {4, 2, 0},   {4, 3, 1},  {4, 0, 0},   {4, 4, -1},  {-1, 2, -1},
                              {21, 1, 11}, {22, 1, -1}, {44, 0, 0}, {44, 1, -1}, {31, 0, -1}, {45, 0, -1}};
  for (const auto& [slot, view, index] : cases)
    EXPECT_EQ(Defs::CustomDictIndexInUse(slot, view), index) << slot << " in " << view;

  // Takes the rows away, so the calls below have to cope with none. They are put back at the end.
  EdListCustomFieldBlock* rows = std::exchange(GetNameListRef().customFields, nullptr);
  Defs::BuildNameInUseTable();
  EXPECT_EQ(Defs::CustomDictIndexInUse(4, 0), -1);
  EXPECT_EQ(Defs::HasSpaceInCustomFieldNameView(1, -1), S_OK);
  Slot(4).UpdateCustomField(4);
  GetNameListRef().customFields = rows;
}

// Both forms of Validate, which must agree.
HRESULT Validate(int id, int32_t access) {
  CCustomField field = Field(-1, "x", access);
  field.SetId(id);
  // A new field has id 0 as a CCustomField but kNewRecNum as an attribute definition, so the id is
  // translated to let both forms describe the same field.
  const CAttributeDef def = {.recNum = id == 0 ? CAttributeDef::kNewRecNum : id,
                             .ownerText = kOwnCustomFieldsOwner,
                             .listAccess = access};
  EXPECT_EQ(Defs::Validate(def), Defs::Validate(field));
  return Defs::Validate(field);
}

TEST_F(CustomFieldTable, ValidationCountsSlotsAndViews) {
  EXPECT_EQ(Validate(0, kAllNames), S_OK);
  EXPECT_EQ(Validate(0, kItemAccess), S_OK);
  // Only 1 to 3 are views of names, so 0 and 4 are refused even while the table is empty.
  EXPECT_EQ(Defs::HasSpaceInCustomFieldNameView(0, -1), E_FAIL);
  EXPECT_EQ(Defs::HasSpaceInCustomFieldNameView(4, -1), E_FAIL);

  for (int slot = 0; slot < 12; ++slot) Define(slot, "v", kVendorAccess);
  // The vendors' view is now full with twelve. A member may stay in it, but neither a new field
  // nor the outsider in slot 12 may join.
  const int member = Slot(0).GetId(), outsider = Define(12, "c").GetId();
  EXPECT_EQ(Validate(0, kAllNames), MakeResult(0x80042785));
  EXPECT_EQ(Validate(0, kCustomerAccess | kEmployeeAccess), S_OK);
  EXPECT_EQ(Validate(member, kAllNames), S_OK);
  EXPECT_EQ(Validate(outsider, kAllNames), kCustomFieldViewIsFull);
  EXPECT_EQ(Host::DefineNameField({.label = "13th", .forVendors = true}), -1);

  // Uses up the remaining slots without touching any view, so from here on the lack of a slot is
  // what gets refused. A field that already has one, like slot 44, still passes.
  for (int slot = 13; slot < 45; ++slot) Define(slot, "on no list", 0);
  EXPECT_EQ(Validate(0, kCustomerAccess), MakeResult(0x80042780));
  EXPECT_EQ(Validate(0, kItemAccess), kNoFreeCustomSlot);
  EXPECT_EQ(Validate(0, 0), S_OK);
  EXPECT_EQ(Validate(Slot(44).GetId(), kItemAccess), S_OK);
  EXPECT_EQ(Defs::FindNewItemCustFieldPos(), -1);

  // Marked for deletion, the definition no longer counts as owning its slot, so it is refused like
  // a new field. The limits do not apply to other owners, but the owner's text has to be a
  // well-formed GUID.
  CAttributeDef def = {
      .recNum = member, .markedForDelete = true, .ownerText = kOwnCustomFieldsOwner, .listAccess = kAllNames};
  EXPECT_EQ(Defs::Validate(def), kNoFreeCustomSlot);
  def.ownerText = "{00000001-0002-0003-0405-060708090A0B}";
  EXPECT_EQ(Defs::Validate(def), S_OK);
  def.ownerText = "{00000001-0002-0003-0405-06070809 A0B}";
  EXPECT_LT(Defs::Validate(def), 0);
  CCustomField foreign = Field(-1, "x");
  foreign.SetGuid(kOtherOwner);
  EXPECT_EQ(Defs::Validate(foreign), S_OK);
}

TEST_F(CustomFieldTable, AFieldOnAFormMayNotLeaveItsCustomersOrVendors) {
  const int id = Define(5, "Shown", kAllNames).GetId();
  // Neither a style of kind 0 nor a pay stub ties the field down, so it may still leave the
  // vendors.
  AddStyle("No form", 0, {{5, "Shown"}});
  AddStyle("Stub", kPayStubStyle, {{5, "Shown"}});
  EXPECT_EQ(Validate(id, kCustomerAccess), S_OK);

  // A purchase order needs the vendors' access, so dropping that is refused while dropping the
  // customers is not. Access 0 passes as well.
  const CCustomStyle order = AddStyle("Order", kPurchaseOrderStyle, {{5, "Shown"}}, {{2, "Item"}});
  EXPECT_EQ(Validate(id, kCustomerAccess), MakeResult(0x80042784));
  EXPECT_EQ(Validate(id, kVendorAccess), S_OK);
  EXPECT_EQ(Validate(id, 0), S_OK);
  // Items are counted from 30 here: index 2 is on the order, and name column 5 must not be taken
  // for item 5.
  EXPECT_TRUE(Defs::IsItemCustomDictOnForm(2));
  EXPECT_FALSE(Defs::IsItemCustomDictOnForm(5));

  // A deleted style no longer holds the field. The invoice added next does, and it needs the
  // customers' access.
  Host::ChangeElement(order, [](CustomStyleType& style) { style.deleted = true; });
  EXPECT_EQ(Validate(id, kCustomerAccess), S_OK);
  AddStyle("Invoice", kInvoiceStyle, {{5, "Shown"}});
  EXPECT_EQ(Validate(id, kVendorAccess), kCustomFieldIsOnForm);
}

using Words = std::vector<uint16_t>;

// Takes the words by value because the buffer works on them in place. Its size is in bytes, two
// for each word.
void StoreLabelRecord(Words words) {
  NoFlipRecordBuffer buffer(words.data(), static_cast<int16_t>(words.size() * 2));
  ASSERT_TRUE(DBRecord(1, 25, 0).Write(buffer));
}

// Reads into room for 500 words and then cuts the result to what the record really held.
Words StoredLabelRecord() {
  Words words(500);
  NoFlipRecordBuffer buffer(words.data(), 1000);
  EXPECT_EQ(DBRecord(1, 25, 0).Read(buffer), kIODone);
  words.resize(buffer.GetExtractedSize() / 2);
  return words;
}

TEST_F(CustomFieldTable, TheLabelRecordIsUpgradedInTwoSteps) {
  CustomFieldsDictTag tag;
  // With no record the first step has nothing to do and succeeds, while the second step and both
  // ways of reading fail.
  EXPECT_TRUE(Defs::UpdateDataForFirstLongEdList());
  EXPECT_FALSE(Defs::UpdateDataForNewTQFields());
  EXPECT_FALSE(Defs::ReadCustomFieldDictionary(nullptr) || Defs::ReadCustomFieldDictionary(&tag));

  // The record announces 20 entries but carries 19. The first step adds the missing one as 0; the
  // record still cannot be read until the second step has run.
  Words old = {2, 20};
  for (uint16_t entry = 0; entry < 19; ++entry) old.push_back(0xF000 + entry);
  StoreLabelRecord(old);
  EXPECT_TRUE(Defs::UpdateDataForFirstLongEdList());
  old.push_back(0);
  EXPECT_EQ(StoredLabelRecord(), old);
  EXPECT_FALSE(Defs::ReadCustomFieldDictionary(&tag));
  EXPECT_THAT(boxes.Texts(), testing::ElementsAre(testing::EndsWith("376"), testing::EndsWith("378")));

  EXPECT_TRUE(Defs::UpdateDataForNewTQFields());
  // The new form has two leading words and 45 pairs, 92 words in all. Old entries go into the
  // first word of a pair: 0 to 14 keep their index and 15 to 19 move up by 15, so 0xF00F from
  // entry 15 lands in entry 30.
  Words current = {3, 45};
  current.resize(92);
  for (int entry = 0; entry < 20; ++entry)
    current[2 + 2 * (entry < 15 ? entry : entry + 15)] = old[2 + entry];
  EXPECT_EQ(StoredLabelRecord(), current);

  current.back() = 0xFFFE;
  StoreLabelRecord(current);
  // The filler makes sure that the values checked below come from the read and not from memory
  // that happened to fit.
  std::memset(&tag, 0x55, sizeof tag);
  EXPECT_TRUE(Defs::ReadCustomFieldDictionary(&tag));
  EXPECT_EQ(tag.entries[30].first, 0xF00F);
  EXPECT_EQ(tag.entries[44].second, 0xFFFE);

  Support::TamperWithCompanyFile("ALTER TABLE records RENAME TO hidden");
  EXPECT_FALSE(Defs::UpdateDataForFirstLongEdList()) << "a record that cannot be read is not a missing one";
}

TEST(CustomFieldCallbacks, TheListIsApartFromTheDefaultOne) {
  // Static, because a lambda that is passed as a plain function pointer cannot capture a local.
  static int calls = 0;
  const NotifyProc count = [](intptr_t, uint16_t, intptr_t, intptr_t) { ++calls; };
  NotifyInitMod();
  NotifyRegisterProc(nullptr, count, 0);

  CustomFieldsInitMod();
  EXPECT_EQ(CustomFieldsRegisterNotifyProc(count, 0), 1);
  // Number 1 is free again after this and is handed out a second time. Once the module has ended,
  // registering gives 0, and unregistering must do no harm.
  CustomFieldsUnregisterNotifyProc(1);
  EXPECT_EQ(CustomFieldsRegisterNotifyProc(count, 0), 1);
  CustomFieldsRefresh();
  CustomFieldsTermMod();
  EXPECT_EQ(CustomFieldsRegisterNotifyProc(count, 0), 0);
  CustomFieldsUnregisterNotifyProc(1);

  NotifyAll(nullptr, 0, 0, 0);
  EXPECT_EQ(calls, 1);
  NotifyTermMod();
}

}  // namespace
