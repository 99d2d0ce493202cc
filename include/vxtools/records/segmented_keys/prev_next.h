// Steps from one transaction to the previous or next, in an SQL-served company file.
//
//   PrevNextByDateAdapter later(&keyOfItsMainLine, views, transaction, false);
//   later.Find();
//   while (later.NextTarg() == kIODone) Show(later.GetMaster());
//
// A transaction counts by its main line. Candidates are queried 30 days at a time, or all that remain when
// those days have none, and the adapter holds a read bracket from its first Find on. A query that fails
// counts as one that found nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/records/imports/entrybase_keys.h"
#include "vxtools/records/queries/dqe_wrapper.h"
#include "vxtools/records/results.h"

// One candidate. Account, name and amount are known only by date.
struct PrevNextResultType {
  DateType32 date;
  uint32_t account = 0;
  TViewType view = kNoView;
  uint32_t name = 0;
  char docNumber[kDocNumberLength + 1] = "";  // A longer one is cut.
  BalType amount;
  uint32_t transaction = 0;
};

using PrevNextResultTypeVector = std::vector<PrevNextResultType>;

class VXTOOLS_API PrevNextAdapter {
 public:
  virtual ~PrevNextAdapter();

  PrevNextAdapter(const PrevNextAdapter&) = delete;
  PrevNextAdapter& operator=(const PrevNextAdapter&) = delete;

  // Starts at the key's date and steps past the target transaction, unless that is 0. kIODone, or kIONotFound
  // when the first query holds nothing beyond the target; NextTarg may still find a later day then.
  IOReturnTag Find();

  // Hands out the next candidate: kIODone, or kIONotFound when none is left.
  IOReturnTag NextTarg();

  void ClearResults();

 protected:
  // What tells the queries of the two orders apart.
  struct Order {
    std::span<const DQE::FieldId> columns;
    DQE::FieldId sortKeys[3];  // The date, then what CompareGroups goes by, so that no group is split.
    DQE::SpecialTransactionTypes forwards;
    DQE::SpecialTransactionTypes backwards;
  };

  PrevNextAdapter(const Order& order, const TViewBitset& views, bool backward);

  // The transaction that the key stands for, with the key's date.
  virtual PrevNextResultType Target() const = 0;

  virtual bool QueriesInWindows() const { return true; }
  virtual DQE::StatementHandle OwnCriterion(DQEWrapper& /*query*/) const { return DQE::kNoStatement; }
  virtual void ReadOwnColumns(const DQEWrapper::Row* /*row*/, PrevNextResultType& /*candidate*/) const {}

  // Candidates of one date are loaded and sorted in groups. These order the groups, and the members of one.
  virtual int CompareGroups(const PrevNextResultType& a, const PrevNextResultType& b) const = 0;
  virtual int CompareInGroup(const PrevNextResultType& a, const PrevNextResultType& b) const = 0;

  virtual void HandOut(const PrevNextResultType& candidate) = 0;

  TViewBitset m_views;

 private:
  enum DateRangeType { kAllThatRemain = 0, kNextWindow = 1 };

  bool StartQuery();
  bool DoQuery(DateRangeType range);
  void AddCriteria(DateRangeType range);
  bool QueryLaterDays();

  void LoadResultSet();
  PrevNextResultType ReadCandidate(const DQEWrapper::Row* row) const;
  bool FindTarget(const PrevNextResultType& target);
  int CompareInTravel(const PrevNextResultType& a, const PrevNextResultType& b) const;

  const Order& m_order;
  const bool m_backward;

  DateType32 m_fromDate;
  DateType32 m_toDate;
  bool m_isFirstQuery = true;
  std::unique_ptr<DQEWrapper> m_query;
  const DQEWrapper::Row* m_row = nullptr;  // The first that has not been loaded.

  PrevNextResultTypeVector m_results;
  size_t m_position = 0;
  std::optional<DateType32> m_dateHandedOut;  // The latest since Find.
};

// Among the transactions of the key's account: by date, view, document number and transaction number. The key
// gets the number and the view of each transaction handed out, and must outlive the adapter.
class VXTOOLS_API PrevNextByAccountAdapter final : public PrevNextAdapter {
 public:
  PrevNextByAccountAdapter(TargByAccntKeyType* key, const TViewBitset& views, bool backward);

  // Leaves views 20, 21, 22 and 30 out of later queries, and answers 0.
  int32_t ExcludePayrollTxnsFromView();

 private:
  static const Order kOrder;

  PrevNextResultType Target() const override;
  DQE::StatementHandle OwnCriterion(DQEWrapper& query) const override;
  int CompareGroups(const PrevNextResultType& a, const PrevNextResultType& b) const override;
  int CompareInGroup(const PrevNextResultType& a, const PrevNextResultType& b) const override;
  void HandOut(const PrevNextResultType& candidate) override;

  TargByAccntKeyType* m_key;
};

// Among all transactions: by date, account, name, amount and transaction number;
// or, given the target's document number, by date, document number and transaction number. The key must
// outlive the adapter.
class VXTOOLS_API PrevNextByDateAdapter final : public PrevNextAdapter {
 public:
  PrevNextByDateAdapter(TargByDateKeyType* key, const TViewBitset& views, uint32_t transactionNumber,
                        bool backward, bool /*unused*/ = true)
      : PrevNextByDateAdapter(key, views, transactionNumber, backward, false, nullptr) {}
  PrevNextByDateAdapter(TargByDateKeyType* key, const TViewBitset& views, uint32_t transactionNumber,
                        bool backward, bool useDocNumber, const char* docNumber);

  // Of the transaction last handed out; 0 before the first.
  uint32_t GetMaster() const { return m_handedOut.transaction; }
  TViewType GetView() const { return m_handedOut.view; }

 private:
  static const Order kOrder;

  PrevNextResultType Target() const override;
  bool QueriesInWindows() const override;
  void ReadOwnColumns(const DQEWrapper::Row* row, PrevNextResultType& candidate) const override;
  int CompareGroups(const PrevNextResultType& a, const PrevNextResultType& b) const override;
  int CompareInGroup(const PrevNextResultType& a, const PrevNextResultType& b) const override;
  void HandOut(const PrevNextResultType& candidate) override { m_handedOut = candidate; }

  TargByDateKeyType* m_key;
  bool m_useDocNumber;
  PrevNextResultType m_target;  // What the key does not say of it.
  PrevNextResultType m_handedOut;
};
