/*
 * Checks how label edits reach two places: the stored custom fields and the column headings that
 * form styles hold. Most tests fill the names or items array, apply it through Defs, and compare
 * the stored labels, the slots in memory and the styles' columns. Others save or update one field
 * directly and look at the same places. The fixture's destructor adds that no working message
 * stays up and no style stays write-locked. The last test needs a second process, so it sets up
 * its own company file and clock.
 */
#include "lists/custom_fields/fields.h"
#include "support/child_process.h"
#include "vxtools/files/progress.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/locks/internal_user.h"

namespace {

using namespace Fields;

// Runs the given action on each notification of Event, which lets a test count notifications or
// step into the middle of a pass. The action is stored once, so a mutable lambda keeps its own
// state from one call to the next.
template <class Event>
struct Listener final : CNotify<Event> {
  explicit Listener(std::function<void()> action) : action(std::move(action)) {}
  void OnNotify(const Event*) override { action(); }

  std::function<void()> action;
};

// Builds a second CCustomStyle from the record number instead of asking the caller's object, so a
// test compares what the list holds now and not what its own object may have kept.
FormColumns NameColumns(const CCustomStyle& style) {
  return CCustomStyle(style.GetRecNum()).Record().layout.nameColumns;
}

FormColumns ItemColumns(const CCustomStyle& style) {
  return CCustomStyle(style.GetRecNum()).Record().layout.itemColumns;
}

class CustomFieldLabels : public Fields::Test {
 protected:
  // Runs after the body of each test on this fixture, so a test that takes a write lock has to
  // release it before it ends.
  ~CustomFieldLabels() override {
    EXPECT_FALSE(WorkingMessageIsUp());
    for (const int32_t style : Support::RecNums(GetCustomStyleListPtr()))
      EXPECT_EQ(EdListGetHeaderElementData(GetCustomStyleListPtr(), style)->writeLock, nullptr);
  }

  // The whole array is handed over, so an element left at its defaults counts too: where the slot
  // holds a field, an empty label deletes it. Tests that apply twice therefore keep the earlier
  // entries in names.
  void ApplyNames() { EXPECT_FALSE(Defs::ChangeNameCustomFieldDictLabel(names)); }
  void ApplyItems() { EXPECT_FALSE(Defs::ChangeItemCustomFieldDictLabel(items)); }

  CustNameFieldElementTag names[TOT_NAME_CUSTOM_FIELDS];
  CustItemFieldElementTag items[TOT_ITEM_CUSTOM_FIELDS];
};

TEST_F(CustomFieldLabels, NewFieldsGetTheirAccessNumbers) {
  int notifications = 0;
  const Listener<CNotifyDataCustomFieldsChanged> listener([&] { ++notifications; });
  names[0] = {"Customers", true, false, false};
  names[1] = {"Vendors", false, true, false};
  names[2] = {"Both", true, true, false};
  // Slot 29 is the last one for names. Filling the label to its end leaves no terminator, and the
  // 31 characters expected below show that the copy stops by itself.
  names[29] = {"", false, false, true, {.typeId = 2}};
  std::ranges::fill(names[29].label, 'e');
  // A list without a label defines nothing: slot 5 is absent from the slots expected after the
  // load.
  names[5].forCustomers = true;
  ApplyNames();
  // Names alone send no CNotifyDataCustomFieldsChanged; the item pass that follows sends exactly
  // one.
  EXPECT_EQ(notifications, 0);
  items[14] = {"Items", true};
  ApplyItems();
  EXPECT_EQ(notifications, 1);
  // Slots 1 and 2 are the vendors' fields, so slot 2 is the second row of view 2 and has index 1.
  // Slot 44 is the only item field and has index 0.
  EXPECT_EQ(Defs::CustomDictIndexInUse(2, 2), 1);
  EXPECT_EQ(Defs::CustomDictIndexInUse(44, 0), 0);

  // Loading again replaces what the two passes left in memory, so the checks below see what was
  // stored.
  Defs::LoadAllCustomFields();
  EXPECT_EQ(UsedSlots(),
            (Texts{"0:Customers", "1:Vendors", "2:Both", "29:" + std::string(31, 'e'), "44:Items"}));
  EXPECT_EQ(Slot(29).GetDataType().typeId, 2);
  // Each row is slot, list access, transaction access. The numbers combine by bits: customers 2
  // and vendors 4 give 6, and 0x8400058 | 0x8000 gives 0x8408058. A field for employees alone gets
  // no transaction access, and an item field gets the same as one for both customers and vendors.
  const int32_t numbers[][3] = {
      {0, 2, 0x8400058}, {1, 4, 0x8000}, {2, 6, 0x8408058}, {29, 8, 0}, {44, 16, 0x8408058}};
  for (const auto& [slot, lists, transactions] : numbers) {
    const CCustomField& field = Slot(slot);
    EXPECT_EQ(std::tuple(field.GetListAccess(), field.GetTxnAccess(), field.GetControlFlags(),
                         int{field.GetDataTypeExt()}),
              std::tuple(lists, transactions, 2054, 4));
  }
}

TEST_F(CustomFieldLabels, ChangesReachTheStoreAndTheStyles) {
  for (const int i : {0, 1, 2, 3}) names[i] = {{static_cast<char>('a' + i)}, true, true};
  items[1] = {"Size", true};
  ApplyNames();
  ApplyItems();
  const FormColumns all = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}};
  // The styles share their name columns and differ in the kind of form, which decides whether a
  // name field belongs on them: customers' fields on the invoice, vendors' on the purchase order.
  const CCustomStyle unknown = AddStyle("Unknown", 0, all);
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, all, {{1, "Size"}});
  const CCustomStyle order = AddStyle("Plain", kPurchaseOrderStyle, all);
  const CCustomStyle build = AddStyle("Build", kBuildAssemblyStyle, all, {{1, "Size"}});

  // Four edits follow: slot 0 is renamed, slot 1 deleted by an empty label, slot 2 taken from the
  // vendors, and slot 3 changed from "d" to "D" only. The last does not count as a change, so its
  // record keeps "d" and its stamp.
  const uint32_t untouchedStamp = Records()[3].modified;
  Util::CopyText(names[0].label, "Renamed");
  Util::CopyText(names[1].label, "");
  names[2].forVendors = false;
  Util::CopyText(names[3].label, "D");
  ApplyNames();
  EXPECT_EQ(Stored(), (Texts{"0:Renamed", "2:c", "3:d", "31:Size"}));
  EXPECT_EQ(UsedSlots(), Stored());
  // The record of slot 3 was at index 3 before and is at 2 now, because the one of slot 1 is gone.
  EXPECT_EQ(Records()[2].modified, untouchedStamp) << "another case is not another label";

  Util::CopyText(items[1].label, "Length");
  ApplyItems();

  // The headings are compared after closing and reopening the file, so they must have been written
  // and not only changed in memory.
  Host::CloseCompanyFile();
  ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBOk);
  // Both forms lose the deleted column 1. The order also loses column 2, which is no longer a
  // vendors' field, while the invoice keeps it. The build assembly's name columns stay as they
  // were, though its item column follows.
  EXPECT_EQ(NameColumns(invoice), (FormColumns{{0, "Renamed"}, {2, "c"}, {3, "D"}}));
  EXPECT_EQ(NameColumns(order), (FormColumns{{0, "Renamed"}, {3, "D"}}));
  EXPECT_EQ(NameColumns(build), all);
  EXPECT_EQ(NameColumns(unknown), all);
  EXPECT_EQ(ItemColumns(invoice), (FormColumns{{1, "Length"}}));
  EXPECT_EQ(ItemColumns(build), (FormColumns{{1, "Length"}}));
}

TEST_F(CustomFieldLabels, APassWithoutChangesStillFixesTheStyles) {
  Define(0, "Gone");
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, {{0, "Gone"}});
  // The field is deleted through Save and not by a label pass. ApplyNames then meets an empty
  // element for an empty slot and has nothing to store, yet it must still take column 0 off the
  // invoice.
  Slot(0).SetName("");
  Slot(0).Save();
  ApplyNames();
  EXPECT_EQ(NameColumns(invoice), FormColumns{});
}

TEST_F(CustomFieldLabels, ASlotThatCannotBeSavedStaysAsItWas) {
  const CCustomField before = Define(0, "Old");
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, {{0, "Old"}});
  names[0] = {"Refused", true, true};
  names[1] = {"Refused", true};
  names[2] = {"Fine", true};
  {
    // Although the condition is on INSERT, it stops the rename in slot 0 as well as the new field
    // in slot 1. Slot 2 is stored all the same, so one failure does not end the pass.
    const Refusal refusal("INSERT ON custom_field_types WHEN NEW.label = 'Refused'");
    ApplyNames();
  }
  EXPECT_TRUE(Slot(0) == before && Slot(1) == CCustomField());
  EXPECT_EQ(Stored(), (Texts{"0:Old", "2:Fine"}));
  EXPECT_EQ(NameColumns(invoice), (FormColumns{{0, "Old"}}));

  // The same array works once the refusal is gone: the slots went back to their old contents, so
  // the labels still count as changes.
  ApplyNames();
  EXPECT_EQ(Stored(), (Texts{"0:Refused", "1:Refused", "2:Fine"}));
}

TEST_F(CustomFieldLabels, TheStylesChangeAllTogetherOrNotAtAll) {
  Define(0, "Old");
  const CCustomStyle first = AddStyle("First", kInvoiceStyle, {{0, "Old"}});
  CCustomStyle second = AddStyle("Second", kCashSaleStyle, {{0, "Old"}});
  // Stores a new label for slot 0 and returns the headings of both styles. The label must be
  // stored whatever happens to the styles, so "Old Old" means that the field was renamed and
  // neither form was.
  const auto rename = [&](const char* label) {
    names[0].forCustomers = true;
    Util::CopyText(names[0].label, label);
    ApplyNames();
    EXPECT_EQ(Stored(), Texts{"0:" + std::string(label)});
    return std::string(NameColumns(first)[0]) + ' ' + NameColumns(second)[0].c_str();
  };
  {
    // Only element number 2 is refused, yet both styles must keep their old heading.
    const Refusal refusal("INSERT ON list_elements WHEN NEW.number = 2");
    EXPECT_EQ(rename("Unwritable"), "Old Old");
  }
  {
    // Begins and aborts a transaction inside the first element notification, while the pass is
    // still writing. The flag limits this to one notification.
    const Listener<CNotifyDataEdListElement> aborter([once = true]() mutable {
      if (!std::exchange(once, false)) return;
      TransactionManager::BeginTransaction();
      TransactionManager::AbortTransaction();
    });
    boxes.boxes.clear();
    // The working message has to be down before the error box appears.
    boxes.whileShown = [] { EXPECT_FALSE(WorkingMessageIsUp()); };
    EXPECT_EQ(rename("Aborted"), "Old Old");
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre(testing::EndsWith("C = 377")));
  }
  {
    // Only the first attempt may close the display, or the second would close the caller's.
    const WorkingScope callers(nullptr, 1, 0, 0, 0);
    // Fails the first attempt with kDBRetry and lets the next one through, so the pass must start
    // over and still change both styles.
    const Listener<CNotifyDataEdListElement> retrier([once = true]() mutable {
      if (std::exchange(once, false)) Host::FailOpenTransaction(kDBRetry);
    });
    EXPECT_EQ(rename("Retried"), "Retried Retried");
    EXPECT_TRUE(WorkingMessageIsUp());
  }

  AnInternalUserID editor;
  {
    const AnInternalUserActive asEditor(&editor);
    // From here the editor, another user, holds the write lock on the second style. The first is
    // free but must stay unchanged as well.
    second.SetRecNum(second.GetRecNum());
    LockReturnInfoType info;
    ASSERT_TRUE(second.AcquireWriteLock(&info));
  }
  EXPECT_EQ(rename("Locked out"), "Retried Retried");
  // The lock is released under the user who took it; left in place, it would fail the check in the
  // destructor.
  const AnInternalUserActive asEditor(&editor);
  second.ReleaseWriteLock();
}

TEST_F(CustomFieldLabels, SaveCustomFieldFindsItsPosition) {
  Define(4, "Region");
  Define(33, "Size", kItemAccess);
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, {{4, "old"}}, {{3, "old"}});

  // Fields of another owner do not keep the position 0 they ask for. "REGION" equals the label at
  // 4 apart from case and is stored at 49, which is 45 further on; "Theirs" matches nothing and
  // goes to 44. Neither touches the invoice.
  for (const char* label : {"REGION", "Theirs"}) {
    CCustomField foreign = Field(0, label);
    foreign.SetGuid(kOtherOwner);
    EXPECT_EQ(foreign.SaveCustomField(), 0);
  }
  EXPECT_EQ(NameColumns(invoice)[4], "old");

  CCustomField copy = Slot(4);
  copy.SetName("Zone");
  EXPECT_EQ(copy.SaveCustomField(), 0);
  EXPECT_TRUE(copy.GetDataType().format == (CFFormat{"Any Text", ".*", "", "Type any text.", 0}));
  EXPECT_EQ(NameColumns(invoice)[4], "Zone");

  // Without a position the field is still found at 33, and its heading is item column 3, since
  // items start at slot 30.
  Slot(33).SetPosition(-1);
  EXPECT_EQ(Slot(33).SaveCustomField(), 0);
  EXPECT_EQ(ItemColumns(invoice)[3], "Size");

  // These have nowhere to go: -1 names no position, 4 is taken and 45 is past the last slot.
  for (const int position : {-1, 4, 45}) EXPECT_EQ(Field(position, "Homeless").SaveCustomField(), 1);
  EXPECT_EQ(Field(5, "Settled").SaveCustomField(), 0);
  EXPECT_EQ(Stored(), (Texts{"4:Zone", "5:Settled", "33:Size", "44:Theirs", "49:REGION"}));

  // An empty name deletes the field even though the copy has lost its position.
  copy.SetName("");
  copy.SetPosition(-1);
  EXPECT_EQ(copy.SaveCustomField(), 0);
  EXPECT_EQ(Stored().front(), "5:Settled");

  // With no formats left, a field on a list still saves. One on no list reports E_FAIL, although
  // its record is written.
  Host::CustomFieldFormats().clear();
  EXPECT_EQ(Field(6, "On a list").SaveCustomField(), 0);
  EXPECT_EQ(Field(7, "On none", 0).SaveCustomField(), E_FAIL);
  EXPECT_THAT(Stored(), testing::Contains("7:On none"));
}

TEST_F(CustomFieldLabels, UpdateCustomFieldRelabelsTheGivenPosition) {
  Define(4, "Region");
  Define(33, "Size", kItemAccess);
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, {{4, "old"}}, {{3, "old"}});
  {
    const Refusal refusal("INSERT ON custom_field_types");
    EXPECT_EQ(Slot(4).UpdateCustomField(-1), 1);
    EXPECT_EQ(Slot(4).SaveCustomField(), 1);
  }
  // None of these is a position where a name field can be relabelled: 33 belongs to items, and the
  // other two are out of range. The call still returns 0 and leaves both headings alone.
  for (const int position : {-1, 33, 45}) EXPECT_EQ(Slot(4).UpdateCustomField(position), 0);
  EXPECT_EQ(NameColumns(invoice)[4], "old");
  EXPECT_EQ(ItemColumns(invoice)[3], "old");

  EXPECT_EQ(Slot(33).UpdateCustomField(33), 0);
  EXPECT_EQ(ItemColumns(invoice)[3], "Size");
  // With an empty name the update deletes the field, drops its column and takes it out of the rows
  // of the customers' view.
  Slot(4).SetName("");
  EXPECT_EQ(Slot(4).UpdateCustomField(4), 0);
  EXPECT_EQ(NameColumns(invoice), FormColumns{});
  EXPECT_EQ(Defs::CustomDictIndexInUse(4, 1), -1);
}

// The other user has deleted the field and put a new one, which the forms show, at its position.
TEST(CustomFieldLabelSharing, AStaleDeletionLeavesTheOtherUsersFieldOnTheForms) {
  const auto applyToSlot3 = [](CustNameFieldElementTag element) {
    CustNameFieldElementTag names[TOT_NAME_CUSTOM_FIELDS];
    names[3] = element;
    Defs::ChangeNameCustomFieldDictLabel(names);
  };
  Support::FakeClock clock;
  Support::CreateCompanyFile();
  Support::ChildProcess other([&](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, 2);
    parent.Receive();
    // Region has to be in this process's table before it can be deleted. Deleting and defining in
    // two passes makes Colour a new record and not a renamed Region, and the heading is then set
    // by hand.
    Host::RefreshCustomFields();
    applyToSlot3({});
    applyToSlot3({"Colour", true});
    const CCustomStyle style(Support::RecNums(GetCustomStyleListPtr()).at(0));
    Host::ChangeElement(style, [](CustomStyleType& stored) { stored.layout.nameColumns = {{3, "Colour"}}; });
    parent.Send();
  });
  const Support::OpenCompany company(kOpenShared, 1);
  const CCustomField region = Define(3, "Region");
  const CCustomStyle invoice = AddStyle("Plain", kInvoiceStyle, {{3, "Region"}});
  other.Send();
  ASSERT_TRUE(other.Receive());
  EXPECT_EQ(other.Wait(), 0);

  // This table still holds Region, whose record is gone. The deletion fails, the slot gets Region
  // back, and the heading Colour must survive. Only the refresh below brings Colour into the
  // table.
  applyToSlot3({});
  EXPECT_TRUE(Slot(3) == region);
  EXPECT_EQ(Stored(), Texts{"3:Colour"});
  EXPECT_EQ(NameColumns(invoice), (FormColumns{{3, "Colour"}}));
  EXPECT_TRUE(Host::RefreshCustomFields());
  EXPECT_EQ(UsedSlots(), Texts{"3:Colour"});
}

}  // namespace
