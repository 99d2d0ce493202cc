#include "vxtools/records/segmented_keys/prev_next.h"

#include <algorithm>
#include <iterator>
#include <list>

#include "vxtools/records/imports/entrypanel.h"
#include "vxtools/values/calendar.h"

namespace {

using namespace DQE;
using Candidate = PrevNextResultType;

constexpr int32_t kDaysPerWindow = 30;
constexpr size_t kUsualGroupSize = 16;

// Four of the eight kPayrollViews; the others stay in a register.
constexpr int32_t kExcludedPayrollViews[] = {20, kLiabilityAdjustmentView, kLiabilityAdjustmentVariant1View,
                                             kLiabilityPaymentView};

// Payroll-liability views that are queried by date whole, and without a special type.
constexpr TViewBitset kQueriedWholeWhenAlone = {kLiabilityAdjustmentVariant2View};
constexpr TViewBitset kAlwaysQueriedWhole = {kLiabilityPaymentVariant2View, kLiabilityAdjustmentVariant3View};

// The order by account needs only the first eight.
// clang-format off
constexpr FieldId kColumns[] = {
    kLineTransaction, kLineView, kLineDate, kLineDocNumber, kHeaderDocNumber, kHeaderMainLine, kLineAccount,
    kLineIsMain,
    kLineAmount, kLineAmountAsQuantity, kLineNameKind, kLineCustomer, kLineVendor, kLineEmployee, kLineOtherName,
};
// clang-format on

consteval int ColumnOf(FieldId field) {
  return static_cast<int>(std::ranges::find(kColumns, field) - kColumns);
}

template <class Value>
int Compare(const Value& a, const Value& b) {
  return (a > b) - (a < b);
}

int CompareDocNumbers(const Candidate& a, const Candidate& b) { return DocCompare(a.docNumber, b.docNumber); }

}  // namespace

PrevNextAdapter::PrevNextAdapter(const Order& order, const TViewBitset& views, bool backward)
    : m_views(views), m_order(order), m_backward(backward) {
  m_results.reserve(kUsualGroupSize);
}

PrevNextAdapter::~PrevNextAdapter() = default;

void PrevNextAdapter::ClearResults() {
  m_results.clear();
  m_position = 0;
}

IOReturnTag PrevNextAdapter::Find() {
  const Candidate target = Target();
  ClearResults();
  m_dateHandedOut.reset();
  m_toDate = target.date;
  m_fromDate = m_backward ? MaxDate() : LowDate();
  m_isFirstQuery = true;
  if (!StartQuery()) return kIONotFound;

  do {
    LoadResultSet();
    if (target.transaction == 0 || FindTarget(target)) return kIODone;
  } while (m_row);
  return kIONotFound;
}

IOReturnTag PrevNextAdapter::NextTarg() {
  if (!m_results.empty() && m_position == m_results.size()) {
    if (!m_row && !QueryLaterDays()) return kIONotFound;
    LoadResultSet();
  }
  if (m_position == m_results.size()) return kIONotFound;

  const Candidate& candidate = m_results[m_position++];
  m_dateHandedOut = candidate.date;
  HandOut(candidate);
  return kIODone;
}

// Starts one day past all that has been dealt with. The key need not follow the candidates.
bool PrevNextAdapter::QueryLaterDays() {
  const DateType32 ofKey = Target().date;
  const auto [earliest, latest] = std::minmax({ofKey, m_dateHandedOut.value_or(ofKey)});
  if (m_backward ? earliest <= LowDate() : latest >= MaxDate()) return false;

  m_toDate = m_backward ? DateSub(earliest, 1) : DateAdd(latest, 1);
  return StartQuery();
}

bool PrevNextAdapter::StartQuery() { return DoQuery(kNextWindow) || DoQuery(kAllThatRemain); }

// Answers whether there is a row, and stands on the first.
bool PrevNextAdapter::DoQuery(DateRangeType range) {
  m_row = nullptr;
  m_query.reset();
  m_query = std::make_unique<DQEWrapper>();

  const bool areRangesUsedUp = !m_isFirstQuery && m_fromDate == m_toDate;
  if (areRangesUsedUp) return false;
  m_isFirstQuery = false;

  for (const FieldId column : m_order.columns) m_query->SetSelect(column);
  m_query->SetTrans(m_views);
  if (QueriesInWindows()) m_query->SetTrans(m_backward ? m_order.backwards : m_order.forwards);
  AddCriteria(QueriesInWindows() ? range : kAllThatRemain);
  for (const FieldId sortKey : m_order.sortKeys) {
    m_query->SetSorting(sortKey, m_backward ? kDescending : kAscending);
  }

  m_query->DoQuery();
  m_row = m_query->First();
  return m_row != nullptr;
}

// Also moves the dates on to the range that it asks for.
void PrevNextAdapter::AddCriteria(DateRangeType range) {
  DQEWrapper& query = *m_query;
  StatementHandle all = kNoStatement;
  const auto require = [&](StatementHandle statement) { all = query.SetStatement(all, kAnd, statement); };

  query.SetNesting(false);
  require(query.SetStatement(kLineIsMain, kEqual, true));
  require(query.SetStatement(kLineDate, m_backward ? kAtMost : kAtLeast, m_toDate));
  if (range == kNextWindow) {
    m_fromDate = m_toDate;
    m_toDate = m_backward ? DateSub(m_toDate, kDaysPerWindow) : DateAdd(m_toDate, kDaysPerWindow);
    require(query.SetStatement(kLineDate, m_backward ? kAtLeast : kAtMost, m_toDate));
  } else {
    m_fromDate = m_toDate = m_backward ? LowDate() : MaxDate();
  }
  require(OwnCriterion(query));
  query.SetNesting(true);
}

void PrevNextAdapter::LoadResultSet() {
  // A list sorts by merging, which is safe with a comparison that is no strict weak order.
  std::list<Candidate> group;
  for (; m_row; m_row = m_query->Next()) {
    if (!m_views.test(DQEWrapper::GetTViewType(m_row, ColumnOf(kLineView)))) continue;

    const Candidate candidate = ReadCandidate(m_row);
    if (!group.empty() &&
        (candidate.date != group.front().date || CompareGroups(candidate, group.front()) != 0)) {
      break;
    }
    group.push_back(candidate);
  }
  group.sort([this](const Candidate& a, const Candidate& b) { return CompareInTravel(a, b) < 0; });

  ClearResults();
  m_results.assign(group.begin(), group.end());
}

Candidate PrevNextAdapter::ReadCandidate(const DQEWrapper::Row* row) const {
  Candidate candidate = {.date = DQEWrapper::GetDateType(row, ColumnOf(kLineDate)),
                         .view = DQEWrapper::GetTViewType(row, ColumnOf(kLineView)),
                         .transaction = DQEWrapper::GetUnsignedLong(row, ColumnOf(kLineTransaction))};
  const bool hasOwnNumber = row->GetIsValid(ColumnOf(kLineDocNumber));
  Util::CopyText(candidate.docNumber,
                 row->GetString(hasOwnNumber ? ColumnOf(kLineDocNumber) : ColumnOf(kHeaderDocNumber)));
  ReadOwnColumns(row, candidate);
  return candidate;
}

// The target's own transaction, when it is among the candidates, is where it stands. What the key knows of it
// may place it elsewhere (its key has no amount where the line has a quantity, and the document number of its
// header is not in the key), and stopping at a candidate on that account would hand out the target itself or
// one before it, so that stepping on would go round.
bool PrevNextAdapter::FindTarget(const Candidate& target) {
  const auto own = std::ranges::find(m_results.begin() + static_cast<ptrdiff_t>(m_position), m_results.end(),
                                     target.transaction, &Candidate::transaction);
  if (own != m_results.end()) {
    m_position = static_cast<size_t>(own - m_results.begin()) + 1;
    return true;
  }
  for (; m_position < m_results.size(); ++m_position) {
    const int order = CompareInTravel(m_results[m_position], target);
    if (order == 0) ++m_position;
    if (order >= 0) return true;
  }
  return false;
}

// Negative when `a` is met first. A transaction equals itself whatever else is known of it.
int PrevNextAdapter::CompareInTravel(const Candidate& a, const Candidate& b) const {
  if (a.transaction == b.transaction) return 0;

  int order = DateCompare(a.date, b.date);
  if (order == 0) order = CompareGroups(a, b);
  if (order == 0) order = CompareInGroup(a, b);
  if (order == 0) order = Compare(a.transaction, b.transaction);
  return m_backward ? -order : order;
}

// ---- By account

const PrevNextAdapter::Order PrevNextByAccountAdapter::kOrder = {
    std::span(kColumns).first(ColumnOf(kLineIsMain) + 1),
    {kLineDate, kLineView, kLineTransaction},
    kNextByAccount,
    kPreviousByAccount};

PrevNextByAccountAdapter::PrevNextByAccountAdapter(TargByAccntKeyType* key, const TViewBitset& views,
                                                   bool backward)
    : PrevNextAdapter(kOrder, views, backward), m_key(key) {}

int32_t PrevNextByAccountAdapter::ExcludePayrollTxnsFromView() {
  for (const int32_t view : kExcludedPayrollViews) m_views.reset(view);
  return 0;
}

Candidate PrevNextByAccountAdapter::Target() const {
  const TargByAccntKeyType::Segments key = m_key->GetSegments();
  Candidate target = {.date = key.date, .view = TViewType{key.view}, .transaction = m_key->GetMaster()};
  Util::CopyText(target.docNumber, key.docNumber);
  return target;
}

StatementHandle PrevNextByAccountAdapter::OwnCriterion(DQEWrapper& query) const {
  return query.SetStatement(kLineAccount, kEqual, DQEWrapper::NumberAsText{m_key->GetSegments().account});
}

int PrevNextByAccountAdapter::CompareGroups(const Candidate& a, const Candidate& b) const {
  return Compare(a.view, b.view);
}

int PrevNextByAccountAdapter::CompareInGroup(const Candidate& a, const Candidate& b) const {
  return CompareDocNumbers(a, b);
}

void PrevNextByAccountAdapter::HandOut(const Candidate& candidate) {
  m_key->SetMaster(candidate.transaction);
  m_key->SetView(static_cast<int16_t>(candidate.view));
}

// ---- By date

const PrevNextAdapter::Order PrevNextByDateAdapter::kOrder = {
    kColumns, {kLineDate, kLineAccount, kLineView}, kNextByDate, kPreviousByDate};

PrevNextByDateAdapter::PrevNextByDateAdapter(TargByDateKeyType* key, const TViewBitset& views,
                                             uint32_t transactionNumber, bool backward, bool useDocNumber,
                                             const char* docNumber)
    : PrevNextAdapter(kOrder, views, backward),
      m_key(key),
      m_useDocNumber(useDocNumber),
      m_target{.transaction = transactionNumber} {
  if (useDocNumber && docNumber) Util::CopyText(m_target.docNumber, docNumber);
}

Candidate PrevNextByDateAdapter::Target() const {
  const TargByDateKeyType::Segments key = m_key->GetSegments();
  Candidate target = m_target;
  target.date = key.date;
  target.account = key.account;
  target.name = key.name;
  target.amount = m_key->GetAmount();
  return target;
}

bool PrevNextByDateAdapter::QueriesInWindows() const {
  return m_views != kQueriedWholeWhenAlone && (m_views & kAlwaysQueriedWhole).none();
}

void PrevNextByDateAdapter::ReadOwnColumns(const DQEWrapper::Row* row, Candidate& candidate) const {
  candidate.account = DQEWrapper::GetListIDType(row, ColumnOf(kLineAccount));
  candidate.amount = DQEWrapper::GetBalType(row, ColumnOf(kLineAmount), ColumnOf(kLineAmountAsQuantity));
  candidate.name =
      DQEWrapper::GetNameListIDType(row, ColumnOf(kLineNameKind), ColumnOf(kLineCustomer),
                                    ColumnOf(kLineVendor), ColumnOf(kLineEmployee), ColumnOf(kLineOtherName));
}

int PrevNextByDateAdapter::CompareGroups(const Candidate& a, const Candidate& b) const {
  return m_useDocNumber ? 0 : Compare(a.account, b.account);
}

int PrevNextByDateAdapter::CompareInGroup(const Candidate& a, const Candidate& b) const {
  if (m_useDocNumber) return CompareDocNumbers(a, b);
  return a.name != b.name ? Compare(a.name, b.name) : Compare(a.amount, b.amount);
}
