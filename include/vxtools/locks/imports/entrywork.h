// Entrywork: transactions as the application's business logic sees them.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/locks/imports/entrybase_transactions.h"

class VXTOOLS_IMPORT CTransaction {
 public:
  // Opens a stored transaction; null when it is gone or cannot be read. `view` is a hint, or kNoView.
  static std::unique_ptr<CTransaction> Create(uint32_t transNum, FeatureType feature, TViewType view);

  // The date that a new transaction starts with: today, until one is set, and again after the null date.
  static DateType32 GetDefaultTransactionDate();
  static void SetDefaultTransactionDate(DateType32 date);

  TViewType GetType() const { return m_trans.GetView(); }
  Util::TString GetSourceDocNumber() { return m_trans.Header().docNumber; }

  // Those of the main line. Without lines they are the null date and the empty amount.
  DateType32 GetDate();
  BalType GetAmount();

  // The header and the lines.
  TransTag& GetTrans() { return m_trans; }

 private:
  CTransaction() = default;

  TransTag m_trans;
};
