// The units of work of TransactionManager.
//
// The walks over the collection go by index: a unit may execute another from any of its callbacks, and that
// one's manager then appends to the collection.
#include <utility>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr int16_t kCannotRollBackError = 512;

}  // namespace

TransactionManager::AtomicUnit::~AtomicUnit() = default;

TransactionManager::TransactionManager(AtomicUnit* unit)
    : m_pAtomicUnit(unit), m_parent(std::exchange(s_pCurrentTransactionManager, this)) {}

TransactionManager::~TransactionManager() {
  m_pAtomicUnit.reset();
  s_pCurrentTransactionManager = m_parent;
}

int32_t TransactionManager::Execute() {
  if (!VX_VERIFY(m_pAtomicUnit != NULL && m_nestedAtomicUnits.size() == 0)) return kTransactionRefused;

  int32_t result;
  for (int attempt = 1; (result = BeginTransaction()) == kTransactionOk; ++attempt) {
    result = PerformInOpenBracket();
    if (result != kTransactionOk) RollBackCollected();
    if (result != kTransactionRetry || attempt == kMaximumNumberOfAttempts) break;
    m_nestedAtomicUnits.clear();
  }

  if (m_parent) {
    HandCollectedToParent();
  } else {
    FinishCollected(result);
    if (result != kTransactionOk && !IsServerMode()) m_pAtomicUnit->PostErrorMessage(result);
  }
  m_nestedAtomicUnits.clear();
  return result;
}

// Performs the unit and ends the bracket.
int32_t TransactionManager::PerformInOpenBracket() {
  const int ownWriteDepth = s_openWriteTxns;
  const int readDepth = s_openReadTxns;
  bool performed;
  try {
    performed = m_pAtomicUnit->Perform();
  } catch (...) {
    // Or the bracket would keep the global write lock, and half of the work, for the next save to commit.
    // The brackets that the work opened on the way will never see their ends now, so they go first.
    while (s_openReadTxns > readDepth) EndReadTransaction();
    while (s_openWriteTxns >= ownWriteDepth && IsWriteTransactionOpen()) AbortTransaction();
    RollBackCollected();
    throw;
  }
  if (!performed || s_abortedWriteTxns) return AbortTransaction();
  m_nestedAtomicUnits.push_back({m_pAtomicUnit.get()});
  try {
    return EndTransaction();
  } catch (...) {
    // A listener that throws after the commit has not undone the save.
    if (s_flushThrew) RollBackCollected();
    throw;
  }
}

void TransactionManager::RollBackCollected() {
  const size_t count = m_nestedAtomicUnits.size();
  for (size_t i = 0; i < count; ++i) {
    if (std::exchange(m_nestedAtomicUnits[i].rolledBack, true) || m_nestedAtomicUnits[i].unit->Rollback())
      continue;
    ErrorHandler(kModuleTransactionManager, VX_HERE, kCannotRollBackError, static_cast<int32_t>(count - i),
                 kAbortNothing, kShowError);
  }
}

void TransactionManager::HandCollectedToParent() {
  for (CollectedUnit& collected : m_nestedAtomicUnits) {
    if (!collected.owner) collected.owner = std::move(m_pAtomicUnit);
    m_parent->m_nestedAtomicUnits.push_back(std::move(collected));
  }
}

void TransactionManager::FinishCollected(int32_t result) {
  for (size_t i = 0; i < m_nestedAtomicUnits.size(); ++i) {
    const CollectedUnit collected = std::move(m_nestedAtomicUnits[i]);
    collected.unit->Finish(result);
  }
}
