#include <gmock/gmock.h>

#include "support/amounts.h"
#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxhost/choicebox.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/color_dialog.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/app/account_colors.h"
#include "vxtools/app/account_facts.h"
#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/lists/imports/items.h"

namespace {

using namespace VxEnumerations;
using Support::Money;
using testing::ElementsAre;
using testing::HasSubstr;

CAccnt AddAccount(const char* name, AccntTypeType type) {
  return Host::AddElement<CAccnt>(name, [&](AccntType& account) { account.type = type; });
}

TEST(AccountColors, EachTypeHasItsOwnPresentAndFormerColors) {
  ColorMgrInitMod();
  const ColorId ids[] = {22, 21, 24, 24, 24, 20, 23, 25, 25, 26};
  for (int type = 0; type < std::ssize(ids); ++type) {
    GlueColorTag expected;
    GetVeskColor(false, ids[type], &expected);
    EXPECT_EQ(AccntTypeGetColor(static_cast<AccntTypeType>(type)), expected) << type;
  }
  EXPECT_EQ(AccntTypeGetColor(kIncomeAccount), kAccountGray);
  EXPECT_EQ(AccntGetColor(CAccnt()), kAccountGray);
  ColorMgrTermMod();

  const auto typesWithOld = [](GlueColorTag color, uint32_t level = 239) {
    std::string types;
    for (int type = 0; type <= kIncomeAccount; ++type)
      types += AccntColorIsOldColor(static_cast<AccntTypeType>(type), color, level) ? 'x' : '.';
    return types;
  };
  EXPECT_EQ(typesWithOld({0, 0, 0}), "xxxxxxxxxxx");
  EXPECT_EQ(typesWithOld({0, 0, 0}, 240), "...........");
  EXPECT_EQ(typesWithOld(kAccountGray), "..xxx..xxxx");
  EXPECT_EQ(typesWithOld({0xC0C0, 0xC0C0, 0xC0C0}), "..xxx..xxx.");
  EXPECT_EQ(typesWithOld({0xFFFF, 0xFFFF, 0xC000}), "x..........");
  EXPECT_EQ(typesWithOld({0xC000, 0xFFFF, 0xFFFF}), ".....x.....");
}

class ChangingAnAccountsColor : public testing::Test, CNotify<CNotifyDataAccntColorChanged> {
 protected:
  static constexpr GlueColorTag kChosen = MakeGlueColor(1, 2, 3);

  ChangingAnAccountsColor() {
    Platform::SetColorDialogHandler([this](const CHOOSECOLORA&) {
      ++dialogs;
      return confirms ? std::optional(RGB(1, 2, 3)) : std::nullopt;
    });
  }

  // Answers the messages that were posted.
  std::vector<std::string> Change(CAccnt& account, FormWinTag* form = nullptr) {
    Support::MessageBoxRecorder user;
    AccntChangeColor(nullptr, &account, form);
    EXPECT_THAT(user.Texts(), ElementsAre());
    Host::ProcessPostedMessages();
    return user.Texts();
  }

  void OnNotify(const CNotifyDataAccntColorChanged* change) override {
    announced.push_back(change->account->GetColor());
  }

  bool confirms = true;
  int dialogs = 0;
  std::vector<GlueColorTag> announced;
};

TEST_F(ChangingAnAccountsColor, StoresAndAnnouncesOnlyAConfirmedChoice) {
  const Support::OpenCompany company;
  CAccnt account = AddAccount("Checking", kBankAccount);
  confirms = false;
  Change(account);
  EXPECT_EQ(AccntGetColor(CAccnt(account.GetRecNum())), GlueColorTag{});

  confirms = true;
  EXPECT_THAT(Change(account), ElementsAre());
  EXPECT_EQ(AccntGetColor(CAccnt(account.GetRecNum())), kChosen);
  EXPECT_THAT(announced, ElementsAre(kChosen));
  EXPECT_EQ(account.CopyWriteLock(), nullptr);
}

TEST_F(ChangingAnAccountsColor, AFailedWriteIsNotAnnounced) {
  const Support::OpenCompany company;
  CAccnt account = AddAccount("Checking", kBankAccount);
  account.Edit().name.Clear();
  Change(account);
  EXPECT_EQ(account.GetColor(), GlueColorTag{});
  EXPECT_THAT(announced, ElementsAre());
}

TEST_F(ChangingAnAccountsColor, ARefusedLockIsExplainedLater) {
  Support::CreateCompanyFile();
  Support::ChildProcess other([](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, 2);
    Host::AddUser(2, "Maria");
    CAccnt account = AddAccount("Checking", kBankAccount);
    LockReturnInfoType info;
    EXPECT_TRUE(account.AcquireWriteLock(&info));
    parent.Send(account.GetRecNum());
    parent.Receive();
    account.Edit().number = "1010";
    EXPECT_TRUE(account.WriteToDisk());
    account.ReleaseWriteLock();
    parent.Send();
    parent.Receive();
    EXPECT_TRUE(account.DeleteFromDisk());
  });
  const auto recNum = static_cast<int32_t>(other.Receive().value());
  const Support::OpenCompany company(kOpenShared, 1);
  CAccnt account(recNum);

  EXPECT_THAT(Change(account), ElementsAre(HasSubstr("Maria is working with this account")));
  other.Send();
  other.Receive();
  EXPECT_THAT(Change(account), ElementsAre(HasSubstr("has changed")));
  account.SetRecNum(recNum);
  other.Send();
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_THAT(Change(account), ElementsAre(HasSubstr("has deleted")));
  EXPECT_EQ(dialogs, 0);
}

TEST_F(ChangingAnAccountsColor, AnAccountThatIsGoneClosesItsFormAfterSayingSo) {
  const Support::OpenCompany company;
  CAccnt account = AddAccount("Petty Cash", kBankAccount);
  CAccnt gone(account.GetRecNum());
  ASSERT_TRUE(account.DeleteFromDisk());

  static constexpr FormObjectDefinition kLabel[] = {{10, FormObjectKind::kLabel, "", {10, 10, 90, 30}}};
  static constexpr FormDefinition kForm = {{200, 100}, kLabel};
  FormRequest request;
  request.definition = &kForm;
  FormWinTag* form = FormWinCreateModeless(request);
  ASSERT_NE(form, nullptr);
  const HWND window = FormWinGetWindow(form);

  EXPECT_THAT(Change(gone, form), ElementsAre(HasSubstr("Another user has deleted this account.")));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialogs, 0);
  EXPECT_THAT(announced, ElementsAre());
}

TEST(AccountFacts, CreditBalancesAreShownWithTheirSignTurned) {
  std::string signs;
  for (int type = 0; type <= kNonPostingAccount; ++type)
    signs += GetATypeSign(static_cast<AccntTypeType>(type)) == 1 ? '+' : '-';
  EXPECT_EQ(signs, "+++++------++-+-");

  const Support::OpenCompany company;
  EXPECT_EQ(UserAmount(AddAccount("Checking", kBankAccount), Money("-5")), Money("-5"));
  EXPECT_EQ(UserAmount(AddAccount("Sales", kIncomeAccount), Money("5")), Money("-5"));
  EXPECT_EQ(UserAmount(CAccnt(), Money("-5")), Money("5"));
}

TEST(AccountFacts, OnlyStockedItemsAndValidPayrollAccountsCount) {
  const Support::OpenCompany company;
  const CAccnt stock = AddAccount("Stock", kOtherCurrentAssetAccount),
               cost = AddAccount("Cost", kCostOfGoodsAccount), wages = AddAccount("Wages", kExpenseAccount);
  const auto addItem = [](const char* name, ItemTypeType type, const CAccnt& inventory, const CAccnt& goods) {
    Host::AddElement<CItem>(name, [&](ItemType& item) {
      item.type = type;
      item.inventoryAccount = inventory.GetRecNum();
      item.costOfGoodsAccount = goods.GetRecNum();
    });
  };
  addItem("Fitting", ITEM_SERVICE, wages, wages);
  addItem("Door", ITEM_ASSEMBLY, stock, cost);
  EXPECT_TRUE(AccntIsUsedByInvItem(stock));
  EXPECT_TRUE(AccntIsUsedByInvItem(cost));
  EXPECT_FALSE(AccntIsUsedByInvItem(wages));

  PrefsTag& preferences = *PrefGetPrefHandle();
  for (const int slot : {0, 9}) preferences.SetPRWage(slot, wages.GetRecNum());
  preferences.SetPRWH(3, 999);
  preferences.SetPRTax(5, wages.GetRecNum());
  int16_t counts[] = {7, 7, 7};
  CalcTotPRAccnts(&counts[0], &counts[1], &counts[2]);
  EXPECT_THAT(counts, ElementsAre(2, 0, 1));
}

}  // namespace
