/*
 * Passes views to the scope helper and compares the transaction types that it hands to the query,
 * in the order in which they arrive. Scope stands in for the query: both overloads of
 * SetTransactionScope end in one list, so special and ordinary types keep their common order. It
 * can also refuse one type, which shows where the helper stops.
 */
#include "vxtools/records/queries/transaction_scope.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Util::Status;

// Records the types that it is given, and refuses one.
struct Scope : DQE::IQueryParameters {
  Status Add(int64_t type) {
    // The type is recorded before it is refused, so a refused type is the last one in the list of
    // that call.
    types.push_back(type);
    return type == refused ? Status(-77) : Status();
  }
  Status SetTransactionScope(DQE::SpecialTransactionTypes type) override { return Add(type); }
  Status SetTransactionScope(uint32_t type) override { return Add(type); }

  Status Select(DQE::FieldId) override { return {}; }
  Status Select(DQE::FieldId, DQE::AggregationType) override { return {}; }
  Status AddSortKey(DQE::FieldId, DQE::SortDir) override { return {}; }
  Status SetExists(bool) override { return {}; }
  DQE::IStatementBuilder* GetStatementBuilder() override { return nullptr; }

  std::vector<int64_t> types;
  int64_t refused = 0;
};

class TransactionScope : public testing::Test {
 protected:
  TransactionScope() {
    // Sets views that have no type as well; the helper must pass over them.
    for (int view = 0; view < 64; ++view) allViews.set(view);
  }

  Scope scope;
  DQETransactionScopeHelper helper{&scope};
  TViewBitset allViews;
};

TEST_F(TransactionScope, ASingleViewNeedsASpecialType) {
  // No view at all is accepted and sets nothing. A single view without a type is an error, but
  // inside a set it is skipped.
  EXPECT_TRUE(helper.SetTrans(kNoView).Succeeded());
  for (const int view : {10, 37, -1})
    EXPECT_EQ(helper.SetTrans(TViewType{view}).GetCode(), Status::kInvalidArg);
  EXPECT_TRUE(helper.SetTrans(TViewBitset{10}).Succeeded());
  EXPECT_TRUE(helper.SetTransForMaster({10, 13}).Succeeded());
  EXPECT_THAT(scope.types, IsEmpty());

  helper.SetTrans(kFirstView);
  helper.SetTrans(kLastView);
  EXPECT_THAT(scope.types, ElementsAre(-9974, -9939));
}

TEST_F(TransactionScope, SetsAreGivenInTheEnginesOrder) {
  helper.SetTrans(allViews);
  // Shifts the special types to small numbers: -9974 becomes 1 and -9939 becomes 36. Only 10 is
  // absent between them.
  for (int64_t& type : scope.types) type += 9975;
  EXPECT_THAT(scope.types, ElementsAre(1, 11, 3, 16, 9, 12, 19, 2, 4, 5, 6, 17, 24, 25, 27, 7, 14, 15, 8, 18,
                                       20, 21, 30, 31, 32, 22, 23, 28, 29, 26, 13, 33, 34, 35, 36));
  scope.types.clear();
  helper.SetTransForMaster(allViews);
  helper.SetTransForPayroll();
  // The last three, 217, 223 and 219, come from the payroll call.
  EXPECT_THAT(scope.types, ElementsAre(41, 32, 26, 63, 90, 143, 45, 131, 71, 155, 140, 133, 24, 22, 75, 79,
                                       222, 218, 216, 94, 168, 87, 217, 223, 219));
}

TEST_F(TransactionScope, TheFirstRefusalEndsACall) {
  scope.refused = -9974;
  EXPECT_EQ(helper.SetTrans(TViewBitset{3, 1}).GetCode(), -77);
  scope.refused = 218;
  EXPECT_EQ(helper.SetTransForMaster({36, 30, 21, 34}).GetCode(), -77);
  scope.refused = 223;
  EXPECT_EQ(helper.SetTransForPayroll().GetCode(), -77);
  // One type from the first call, two from the second and two from the third: nothing follows a
  // refusal.
  EXPECT_THAT(scope.types, ElementsAre(-9974, 41, 218, 217, 223));
}

}  // namespace
