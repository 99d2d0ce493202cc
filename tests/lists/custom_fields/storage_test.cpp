/*
 * Follows a custom field from its slot in memory to its record in the company file and back,
 * within one process and between two. Tests save slots or loose copies, change or block the
 * custom_field_types table with SQL, and then compare records, slots and logged events. A load
 * rebuilds the table, while NeedsRefreshing takes over what has changed and says whether anything
 * did. In the tests with two processes Send and Receive pass the turn, so each side acts on a
 * known state of the other. The last test builds a definition from attributes and opens no company
 * file.
 */
#include <cstring>

#include "lists/custom_fields/fields.h"
#include "support/child_process.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"

namespace {

using namespace Fields;
using Support::TamperWithCompanyFile;
using CustomFieldStorage = Fields::Test;

constexpr uint32_t kNow = Support::FakeClock::kNoonOn15June2020;

// No two members are alike.
CCustomField RichField() {
  CCustomField field = Field(7, "R\xE9gion", kCustomerAccess | kEmployeeAccess);
  // The choices hold what could get lost on the way through XML: markup characters, an empty text,
  // blanks only, control characters and bytes above 0x7F.
  field.GetDataType() = {.typeId = 3,
                         .format = {"name", "pattern", "error", "hint", 9},
                         .txnRequired = true,
                         .txnItemTypes = 0b1000011,
                         .listItemTypes = 0b0111100,
                         .pickChoices = {"North", " <&amp;> ]]> ", "", "  ", "a\tb\r\n\x01", "\x80\x81\xFF"}};
  field.SetDataTypeExt(kAttributeText);
  field.SetControlFlags(11);
  field.SetTxnAccess(-12);
  return field;
}

TEST_F(CustomFieldStorage, EveryMemberReachesItsPlaceInTheRecord) {
  CCustomField field = RichField();
  // One short choice replaces the awkward ones, so that the stored XML can be compared as text
  // below.
  field.GetDataType().pickChoices = {"a<b"};
  ASSERT_TRUE(field.Save().Succeeded());
  // The clock counts in milliseconds and the stamps in seconds. The second save moves the
  // modification stamp by 5 and leaves the creation stamp alone.
  clock.Advance(5000);
  ASSERT_TRUE(field.Save().Succeeded());
  EXPECT_EQ(field.GetCreatedTimeStamp(), kNow);
  EXPECT_EQ(field.GetModTimeStamp(), kNow + 5);

  const auto r = Records().at(0);
  // List access 10 is customers 2 plus employees 8, which gives the flags 1, 0, 1, 0. The two sets
  // of item types read 67 and 60 in decimal, and listRequired is 0 because RichField does not set
  // it.
  EXPECT_THAT(
      (std::vector<int64_t>{r.id, r.position, r.forCustomers, r.forVendors, r.forEmployees, r.forItems,
                            r.txnRequired, r.listRequired, r.txnItemTypes, r.listItemTypes, r.typeId,
                            r.version, r.created, r.modified, r.dataTypeExt, r.controlFlags, r.listAccess,
                            r.txnAccess}),
      testing::ElementsAre(field.GetId(), 7, 1, 0, 1, 0, 1, 0, 67, 60, 3, 9, kNow, kNow + 5, 4, 11, 10, -12));
  EXPECT_EQ((Texts{r.owner, r.formatName, r.pattern, r.errorText, r.hintText}),
            (Texts{"{B4986E55-A68B-43D3-A8FA-A026F9F261DC}", "name", "pattern", "error", "hint"}));
  EXPECT_THAT(r.pickListXml, testing::EndsWith("?><Choices><Choice>a&lt;b</Choice></Choices>"));
}

TEST(CustomFieldSharing, WhatOneProcessSavesAnotherSeesWhole) {
  Support::FakeClock clock;  // Everything happens within one second.
  Support::CreateCompanyFile();
  Support::ChildProcess other([](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, 2);
    // One turn of the child: wait, work, answer. letOtherWork below is the parent's half, and both
    // sides must have the same number of turns, here four, or one would wait for a message that
    // does not come.
    const auto inTurn = [&](auto work) {
      parent.Receive();
      work();
      parent.Send();
    };
    inTurn([] { (Slot(7) = RichField()).Save(); });
    // The clock stands still, so the renamed record carries the same stamp as before. The parent
    // has to notice the change all the same.
    inTurn([] {
      Slot(7).SetName("Zone");
      Slot(7).Save();
      Define(31, "Size", kItemAccess);
    });
    // Position 31 is emptied and filled again in one turn, so the parent must drop Size and take
    // in Colour with a single refresh.
    inTurn([] {
      for (const int slot : {7, 31}) {
        Slot(slot).SetName("");
        Slot(slot).Save();
      }
      Define(31, "Colour", kItemAccess);
    });
    // The result counts from the first item slot. By now 30 holds Ours and 31 Colour, so the next
    // free slot is 32 and the answer is 2.
    inTurn([] { EXPECT_EQ(Host::DefineItemField({.label = "Theirs", .forItems = true}), 2); });
  });
  const Support::OpenCompany company(kOpenShared, 1);
  const auto letOtherWork = [&] {
    other.Send();
    ASSERT_TRUE(other.Receive());
  };

  letOtherWork();
  // This call does more than ask: when it returns true it has already brought the table up to
  // date, which is why Slot(7) can be compared at once and the second call returns false.
  EXPECT_TRUE(Defs::NeedsRefreshing());
  // The child assigned these three while saving. The parent fills them in by hand, so that the
  // comparison covers the whole field.
  CCustomField expected = RichField();
  expected.SetId(1);
  expected.SetCreatedTimeStamp(kNow);
  expected.SetModTimeStamp(kNow);
  EXPECT_EQ(Slot(7).GetDataType().pickChoices, expected.GetDataType().pickChoices);
  EXPECT_TRUE(Slot(7) == expected);
  EXPECT_FALSE(Defs::NeedsRefreshing());

  letOtherWork();
  EXPECT_TRUE(Host::RefreshCustomFields());
  EXPECT_EQ(UsedSlots(), (Texts{"7:Zone", "31:Size"}));
  EXPECT_EQ(Defs::CustomDictIndexInUse(31, 0), 0);

  letOtherWork();
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(UsedSlots(), Texts{"31:Colour"});

  // Slot 30 is the first free item slot, hence 0. It is taken before the child's last turn, which
  // must not choose it again.
  EXPECT_EQ(Host::DefineItemField({.label = "Ours", .forItems = true}), 0);
  letOtherWork();
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_EQ(Stored(), (Texts{"30:Ours", "31:Colour", "32:Theirs"}));
}

// Each user's editor starts from what it has loaded, and the other's field has not reached it yet.
TEST(CustomFieldSharing, AStaleTableCannotPutASecondDefinitionAtAPosition) {
  // Fills only slot 3 and applies the whole array, as an editor would that knows of no other
  // field.
  const auto defineInSlot3 = [](const char* label) {
    CustNameFieldElementTag names[TOT_NAME_CUSTOM_FIELDS];
    names[3] = {"", true};
    Util::CopyText(names[3].label, label);
    Defs::ChangeNameCustomFieldDictLabel(names);
  };
  Support::FakeClock clock;
  Support::CreateCompanyFile();
  Support::ChildProcess other([&](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, 2);
    parent.Receive();
    defineInSlot3("Theirs");
    // The child passes the turn and then waits, keeping the file open while the parent tries to
    // define its own field. That attempt must leave nothing for the child to refresh.
    parent.Send();
    parent.Receive();
    EXPECT_FALSE(Defs::NeedsRefreshing());
    EXPECT_EQ(UsedSlots(), Texts{"3:Theirs"});
  });
  const Support::OpenCompany company(kOpenShared, 1);
  other.Send();
  ASSERT_TRUE(other.Receive());

  // The recorder starts after the child has saved. This table still shows slot 3 as free, so the
  // conflict comes up only when the record is written.
  Support::EventRecorder log;
  defineInSlot3("Ours");
  // The refused field must leave no trace in memory: no id in the slot and no row in the
  // customers' view.
  EXPECT_EQ(Slot(3).GetId(), 0);
  EXPECT_EQ(Defs::CustomDictIndexInUse(3, 1), -1);
  EXPECT_TRUE(log.Has("CCustomField::Save Failed"));
  EXPECT_EQ(Stored(), Texts{"3:Theirs"});

  // The failed save must not make the table look current, or Theirs would stay hidden from this
  // user.
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(UsedSlots(), Texts{"3:Theirs"});
  CCustomField sameLabel = Field(9, "THEIRS");
  EXPECT_EQ(sameLabel.SaveCustomField(), 1) << "positioned by the label, on top of the other's";
  EXPECT_EQ(Stored(), Texts{"3:Theirs"});
  other.Send();
  EXPECT_EQ(other.Wait(), 0);
}

TEST(CustomFieldSharing, TheTableFollowsTheOpenFile) {
  Support::EventRecorder log;
  // Starting the module succeeds with no company file open, but there is nothing to load and a
  // save has nowhere to go.
  EXPECT_TRUE(CustomDictInitMod());
  EXPECT_FALSE(Defs::InitCustomFieldDictionary());
  EXPECT_FALSE(log.Has("Succeeded"));
  EXPECT_TRUE(Field(0, "Lost").Save().Failed());
  {
    const Support::OpenCompany company;
    Define(3, "Kept");
    // Saved from a loose object, so the record exists and slot 4 knows nothing of it. With no
    // other user in the file no refresh is reported; the field appears when the file is next
    // opened.
    Field(4, "Unseen").Save();
    EXPECT_FALSE(Defs::NeedsRefreshing()) << "alone in the file";
  }
  // Closing the file empties the table.
  EXPECT_EQ(UsedSlots(), Texts{});
  const Support::OpenCompany company;
  EXPECT_EQ(UsedSlots(), (Texts{"3:Kept", "4:Unseen"}));
  EXPECT_EQ(Defs::CustomDictIndexInUse(4, 1), 1);
}

TEST_F(CustomFieldStorage, StrayRecordsDisturbNeitherLoadNorRefresh) {
  // The records get ids 1 to 6 in the order of the list below. Afterwards number 5 is moved to
  // position 2, where number 4 already is.
  CCustomField foreign = Field(1, "Foreign");
  foreign.SetGuid(kOtherOwner);
  for (CCustomField field :
       {Field(-1, "Low"), Field(45, "High"), foreign, Field(2, "Twin"), Field(3, "Twin"), Field(44, "Last")})
    ASSERT_TRUE(field.Save().Succeeded());
  // A file written before saves were refused at a taken position.
  TamperWithCompanyFile("UPDATE custom_field_types SET position = 2 WHERE id = 5");

  EXPECT_TRUE(Defs::LoadAllCustomFields());
  // Positions -1 and 45 are logged and skipped, and the other owner's field is passed over without
  // a message. The total of 3 counts both twins and Last, although the twins share one slot.
  EXPECT_EQ(log.Texts(), (Texts{"Custom Fields Batch Load Error! ID: 1 Position:-1 \n",
                                "Custom Fields Batch Load Error! ID: 2 Position:45 \n",
                                "Custom Fields Batch Load Succeeded! Total Count: 3 \n"}));
  EXPECT_FALSE(Defs::NeedsRefreshing());
  EXPECT_EQ(UsedSlots(), (Texts{"2:Twin", "44:Last"}));
  // Two records compete for slot 2, so the ids tell which one was taken where equal labels could
  // not.
  const auto ids = [] {
    std::vector<int32_t> each;
    for (int slot = 0; slot < TOT_CUSTOM_FIELDS_LABELS; ++slot) each.push_back(Slot(slot).GetId());
    return each;
  };
  const std::vector<int32_t> loaded = ids();
  // Empties the table, so that the refresh below has to fill it from nothing and must settle on
  // the same twin as the load.
  CustomDictInitList();
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(ids(), loaded) << "a user who refreshes into an empty table sees the twin that a load shows";

  // The stamp lies above 0x7FFFFFFF and would be negative as a signed number. The change must
  // still be noticed.
  TamperWithCompanyFile("UPDATE custom_field_types SET label = '2038', modified = 0x80000001 WHERE id = 6");
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(Slot(44).GetName(), "2038");

  // A change to record 5 makes it the one shown in slot 2. Once that record is deleted, the slot
  // must fall back to record 4 and not become empty.
  TamperWithCompanyFile("UPDATE custom_field_types SET label = 'Second', modified = 0x80000002 WHERE id = 5");
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(Slot(2).GetName(), "Second");
  TamperWithCompanyFile("DELETE FROM custom_field_types WHERE id = 5");
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(Slot(2).GetId(), 4);
}

TEST_F(CustomFieldStorage, AFailedSaveDoesNotHideAnEarlierChangeByAnotherUser) {
  Define(0, "Old");
  // Stamp 1 in memory against 2 in the record stands for a change that another user saved later.
  Slot(0).SetModTimeStamp(1);
  TamperWithCompanyFile("UPDATE custom_field_types SET label = 'Theirs', modified = 2");

  // A name of kCustomLabelSize characters leaves no room for the terminator, so the save fails. It
  // must not move the slot's stamp forward, or the refresh would miss the other user's change.
  Slot(0).SetName(std::string(kCustomLabelSize, 'x'));
  EXPECT_TRUE(Slot(0).Save().Failed());
  EXPECT_TRUE(Defs::NeedsRefreshing());
  EXPECT_EQ(Slot(0).GetName(), "Theirs");
}

TEST_F(CustomFieldStorage, ABrokenPickListCostsOnlyItsChoices) {
  RichField().Save();
  // The text breaks off inside the second choice. The complete first one is dropped as well, while
  // the rest of the field loads as it was.
  TamperWithCompanyFile("UPDATE custom_field_types SET pick_list = '<Choices><Choice>a</Choice><Cho'");
  EXPECT_TRUE(Defs::LoadAllCustomFields());
  EXPECT_TRUE(log.Has("Custom Fields picklist XML parse error. Reason: Load failed because "));
  CustomFieldsDataType expected = RichField().GetDataType();
  expected.pickChoices.clear();
  EXPECT_TRUE(Defs::GetNameCustomDictData(7) == expected);
}

TEST_F(CustomFieldStorage, AFailedLoadIsReported) {
  Define(0, "Kept");
  TamperWithCompanyFile("ALTER TABLE custom_field_types RENAME TO hidden");
  // When the records cannot be read, a refresh reports nothing and keeps the table, but a full
  // load fails and leaves it empty. Each of the two logs the error once.
  EXPECT_FALSE(Defs::NeedsRefreshing());
  EXPECT_EQ(UsedSlots(), Texts{"0:Kept"});
  EXPECT_FALSE(Defs::LoadAllCustomFields());
  EXPECT_EQ(UsedSlots(), Texts{});
  EXPECT_EQ(log.Count("The company file answered"), 2);
  EXPECT_FALSE(log.Has("Succeeded"));
}

TEST_F(CustomFieldStorage, WhatDoesNotFitIsNotStored) {
  // Both references point into slot 0, so after the load further down they show what came back
  // from the file.
  CCustomField& field = Define(0, std::string(31, 'x'));
  std::vector<Util::TString>& choices = field.GetDataType().pickChoices;
  choices = {"c"};
  field.Save();
  // The record saved with a one-letter choice gives the length of the XML around it. If that text
  // has n characters, a choice of 15000 - n + 1 letters makes it exactly 15000 long, the most that
  // fits.
  const std::string longest(15000 - std::strlen(Records()[0].pickListXml) + 1, 'c');
  choices = {longest};
  ASSERT_TRUE(field.Save().Succeeded());

  CCustomField tooLong[] = {field, field, field};
  // Each copy breaks one limit: one character too many in the XML, a label of 32 where 31 fit, and
  // a hint of 2000.
  tooLong[0].GetDataType().pickChoices = {longest + 'c'};
  tooLong[1].SetName(std::string(32, 'x'));
  tooLong[2].GetDataType().format.hintText = std::string(2000, 'h');
  for (CCustomField& each : tooLong) EXPECT_TRUE(each.Save().Failed());
  // The status is logged as an unsigned number: 4294967293 is -3 in 32 bits.
  EXPECT_EQ(log.Count("CCustomField::Save Failed : StatusCode: 4294967293l : ErrorMessage: "), 3);

  Defs::LoadAllCustomFields();
  EXPECT_EQ(field.GetName().Length(), 31U);
  EXPECT_THAT(choices, testing::ElementsAre(longest));
}

TEST_F(CustomFieldStorage, AFailedWriteChangesNoDefinition) {
  // This copy keeps the id of the record and serves at the end, after the record has been deleted
  // through the slot.
  CCustomField stale = Define(0, "Old");
  {
    const Refusal refusal("INSERT ON custom_field_types");
    CCustomField fresh = Field(1, "New");
    EXPECT_TRUE(fresh.Save().Failed());
    // A field gets its id only when the write succeeds, so a failed one still counts as new.
    EXPECT_EQ(fresh.GetId(), 0);
    Slot(0).SetName("Renamed");
    EXPECT_TRUE(Slot(0).Save().Failed());
  }
  Slot(0).SetName("");
  {
    const Refusal refusal("DELETE ON custom_field_types");
    EXPECT_TRUE(Slot(0).Save().Failed());
    // The id must outlive a failed deletion, because the retry below needs it to find the record.
    EXPECT_NE(Slot(0).GetId(), 0);
  }
  EXPECT_EQ(Stored(), Texts{"0:Old"});

  // With the refusal gone the deletion succeeds, and the slot goes back to an empty field.
  EXPECT_TRUE(Slot(0).Save().Succeeded());
  EXPECT_TRUE(Slot(0) == CCustomField());
  EXPECT_TRUE(stale.Save().Failed()) << "a deleted definition does not come back";
  EXPECT_EQ(Stored(), Texts{});
}

TEST_F(CustomFieldStorage, OnlyOlderFormatsOfKnownModelsAreUpgraded) {
  Host::CustomFieldFormats().push_back({{"Plate", "[A-Z]+", "No plate", "ABC", 5}, 70});
  // Each entry is slot, model and version, and model 70 is at version 5. Slot 0 is older and gets
  // upgraded, slot 1 is already at 5, and model 71 of slot 2 is not in the list. Slot 30 is older
  // too, but it is an item field and waits for BuildItemTQData.
  const std::tuple<int, int, int16_t> fields[] = {{0, 70, 4}, {1, 70, 5}, {2, 71, 0}, {30, 70, 4}};
  for (const auto& [slot, typeId, version] : fields) {
    Define(slot, "Field").GetDataType() = {.typeId = typeId, .format = {.name = "Old", .version = version}};
    Slot(slot).Save();
  }
  const auto storedFormats = [] {
    Texts names;
    for (const auto& record : Records()) names.push_back(record.formatName);
    return names;
  };
  Defs::BuildNameTQData();
  EXPECT_EQ(storedFormats(), (Texts{"Plate", "Old", "Old", "Old"}));
  Defs::BuildItemTQData();
  EXPECT_EQ(storedFormats().back(), "Plate");
  EXPECT_TRUE(Defs::GetItemCustomDictData(0).format == Host::CustomFieldFormats().back());

  // The name must match as a whole, though not in case. The failed search leaves model as the
  // first one filled it, so its id is still 70.
  CFFormatModel model;
  EXPECT_EQ(CCustomField::FindPatternByName("PLATE", model), S_OK);
  EXPECT_EQ(CCustomField::FindPatternByName("Plat", model), E_FAIL);
  EXPECT_EQ(model.id, 70);
}

TEST(CustomFieldAttributes, ADefinitionIsReadFromItsAttributes) {
  const GUID& owner = CCFFormatAttributeEx::GetOwnerGUID();
  // The name of 40 characters is longer than a label and must arrive cut to 31.
  CAttributeDef def = {.name = std::string(40, 'n'),
                       .dataType = kAttributeText,
                       .controlFlags = 5,
                       .listAccess = kVendorAccess | kItemAccess,
                       .txnAccess = 6};
  CAttributeContainer container;
  container.SetAttribute("CFPickAttribute1", kOtherOwner, new CCFPickAttributeEx("not ours"));
  // Tabs separate the choices and empty pieces are dropped, so this text alone gives "st" and
  // "We". The attribute before it has another owner and is ignored.
  container.SetAttribute("CFPickAttribute2", owner, new CCFPickAttributeEx("st\t\tWe"));

  // The field starts out full, to show that reading replaces all but its id and position 7. With
  // no format attribute the first known format is used.
  CCustomField field = RichField();
  field.SetId(9);
  EXPECT_TRUE(Defs::ReadCustomField(def, container, field).Succeeded());
  CCustomField expected = Field(7, std::string(31, 'n'), kVendorAccess | kItemAccess);
  expected.SetId(9);
  expected.SetDataTypeExt(kAttributeText);
  expected.SetControlFlags(5);
  expected.SetTxnAccess(6);
  expected.GetDataType() = {.format = Host::CustomFieldFormats()[0], .pickChoices = {"st", "We"}};
  EXPECT_TRUE(field == expected);

  // The owner is read from its text form, in which upper and lower case hex digits may be mixed.
  def.ownerText = "{00000001-0002-0003-0405-060708090a0B}";
  container.SetAttribute("CFFormatAttribute", owner, new CCFFormatAttributeEx(RichField().GetDataType()));
  // Pieces are joined by the number in their name and not in the order they were set. Pieces 1 to
  // 4 give "\tNorth\tEast\t\tWest\tSouth\t", so words cut between two pieces become whole again
  // and the empty parts fall away.
  container.SetAttribute("CFPickAttribute4", owner, new CCFPickAttributeEx("South\t"));
  container.SetAttribute("CFPickAttribute3", owner, new CCFPickAttributeEx("st\t"));
  container.SetAttribute("CFPickAttribute1", owner, new CCFPickAttributeEx("\tNorth\tEa"));
  Defs::ReadCustomField(def, container, field);
  expected.SetGuid(kOtherOwner);
  expected.GetDataType() = RichField().GetDataType();
  expected.GetDataType().pickChoices = {"North", "East", "West", "South"};
  EXPECT_TRUE(field == expected);

  Support::EventRecorder log;
  // An attribute of the wrong class under the format's name trips the check on pAttr.
  container.SetAttribute("CFFormatAttribute", owner, new CCFPickAttributeEx(""));
  Defs::ReadCustomField(def, container, field);
  EXPECT_TRUE(log.HasFailedCheck("pAttr"));
}

}  // namespace
