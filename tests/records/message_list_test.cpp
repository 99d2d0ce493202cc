/*
 * Checks that a holder keeps its first message list and that list's callback, that it has no list
 * while the file is missing or closing, and that a callback deletes itself on its last release.
 * The callback notes its events in a string, so their order can be compared.
 */
#include "vxtools/records/message_list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/company_file.h"
#include "vxhost/runframe.h"

namespace {

struct Diary : CDBMessageListCallback {
  explicit Diary(std::string& notes) : notes(notes) {}
  Diary(const Diary&) = default;
  ~Diary() override { notes += "gone "; }
  void OnMessageAdded(int32_t) override { notes += "added "; }
  void OnMessageRemoved(int32_t) override { notes += "removed "; }
  std::string& notes;
};

TEST(CDBMessageList, HoldsOneListAndItsCallbackUntilItEnds) {
  Support::OpenCompany company;
  std::string notes;
  {
    CDBMessageList holder;
    ASSERT_EQ(holder.CreateMessageList("payroll", "alerts", new Diary(notes)), S_OK);
    IMessageList* list = holder.GetMessageList();
    // A second call succeeds but changes nothing: the first list stays.
    EXPECT_EQ(holder.CreateMessageList("other", "list", nullptr), S_OK);
    EXPECT_EQ(holder.GetMessageList(), list);
    int32_t id = 0;
    list->Add("Taxes are due", &id);
    list->Remove(id);
  }
  EXPECT_EQ(notes, "added removed gone ");
}

TEST(CDBMessageList, MakesNoListWithoutAnOpenFile) {
  CDBMessageList holder;
  EXPECT_TRUE(FAILED(holder.CreateMessageList("payroll", "alerts", nullptr)));
  Support::OpenCompany company;
  Host::NoteCompanyFileClosing();
  // S_OK does not promise a list: while the file is closing, the pointer stays null.
  EXPECT_EQ(holder.CreateMessageList("payroll", "alerts", nullptr), S_OK);
  EXPECT_EQ(holder.GetMessageList(), nullptr);
}

TEST(CDBMessageListCallback, CountsItsOwnReferences) {
  std::string notes;
  auto* diary = new Diary(notes);
  void* object = nullptr;
  EXPECT_EQ(diary->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(diary->QueryInterface(IID_IMessageListCallback, &object), S_OK);
  EXPECT_EQ(object, diary);
  EXPECT_EQ(diary->QueryInterface(IID{}, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // A copy counts from zero although its source already has two references from QueryInterface. It
  // dies at the end of this statement and writes the first "gone"; the second comes when Release
  // reaches 0.
  EXPECT_EQ(Diary(*diary).AddRef(), 1U);
  EXPECT_EQ(diary->Release(), 1U);
  EXPECT_EQ(diary->Release(), 0U);
  EXPECT_EQ(notes, "gone gone ");
}

}  // namespace
