// The preferences that Choicebox keeps in the open company file.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/feature_type.h"
#include "vxtools/transactions/imports/deferred_writes.h"

// Stores the preferences in force. False without any, without a company file, and when the write fails.
VXTOOLS_IMPORT bool PrefsWriteAll(FeatureType feature);

// The numbers that change with every document. A change is stored at once.
class VXTOOLS_IMPORT CDynamicPrefs : public CDynamicPrefsBase {
 public:
  int32_t GetFinanceChargeDocNum() const;
  void SetFinanceChargeDocNum(int32_t number);

  Util::TString GetLastCashSaleDocNum() const;
  void SetLastCashSaleDocNum(const char* number);

  Util::TString GetLastBuildAssemblyDocNum() const;
  void SetLastBuildAssemblyDocNum(const char* number);
};

// Never null.
VXTOOLS_IMPORT CDynamicPrefs* GetPDynPrefs();
