#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxtools/app/imports/choicebox_storage.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Manager = TransactionManager;

constexpr char kRefuseSettings[] =
    "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END";

// User 2 in a shared file.
class Preferences : public testing::Test {
 protected:
  Support::EventRecorder log;
  Support::OpenCompany company{kOpenShared, 2};
};

TEST_F(Preferences, AStoreThatFailsInsideABracketIsNoSuccess) {
  Support::TamperWithCompanyFile(kRefuseSettings);
  PrefGetPrefHandle()->SetFiscalYearStartMonth(4);

  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  ASSERT_EQ(Support::PutText(1, "saved"), kDBOk);
  EXPECT_FALSE(PrefsWriteAll(kFeatureUpdate));
  EXPECT_LT(Manager::EndTransaction(), 0);
  EXPECT_EQ(Support::GetText(1), "[21]");
}

}  // namespace
