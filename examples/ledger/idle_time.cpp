// Making a sample company and dumping its accounts, while the library keeps the timing for idle time.
#include <fmt/core.h>

#include "chapters.h"
#include "vxhost/application.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/app/account_facts.h"
#include "vxtools/app/company_setup.h"
#include "vxtools/app/dump.h"
#include "vxtools/app/sounds.h"
#include "vxtools/core/json_creator.h"
#include "vxtools/telemetry/performance_measure.h"
#include "vxtools/telemetry/performance_records.h"
#include "vxtools/values/money_text.h"

namespace {

constexpr char kCompanyFile[] = "Sample.vxw";

void AddAccount(const char* name, VxEnumerations::AccntTypeType type, BalType balance) {
  const auto fill = [&](AccntType& account) {
    account.type = type;
    account.balance = balance;
  };
  Require(Host::AddElement<CAccnt>(name, fill).IsValid(), "an account cannot be added");
  VBeep(kBeepRecord);
}

Util::TString AsJson(const CAccnt& account) {
  const std::string shown = MoneyText(UserAmount(account, account.Record().balance));
  return JSONCreator::JSONHelperEmitNameValueArray(
      "", {JSONCreator::JSONNameValuePair("name", account.GetName(), true),
           JSONCreator::JSONNameValuePair("balance", shown.c_str(), true)});
}

// Answers the dump's path.
std::string DumpAccounts() {
  PerformanceMeasure::ActiveEvent timing;
  timing.SetKey("Dump the accounts");

  CDump dump;
  dump.Init(CDump::kDumpLists);
  EdListViewIter accounts(GetAccntListPtr());
  CAccnt account;
  for (accounts.First(account); account.IsValid(); accounts.Next(account))
    DumpToFile(dump.GetDumpFileName(), "%s\n", AsJson(account).c_str());
  return dump.GetDumpFileName();
}

}  // namespace

void PrepareSampleCompany(Host::Application& application) {
  PrintHeading("A sample company, and idle time");
  StartCompanyFile(kCompanyFile, kOpenExclusive);
  {
    const AccumulateBeeps oneBeepForAll;
    AddAccount("Checking", VxEnumerations::kBankAccount, BalCreate(kBalPlus, 8200, 0));
    AddAccount("Sales/Service", VxEnumerations::kIncomeAccount, BalCreate(kBalMinus, 8200, 0));
  }
  PrintLine(Platform::ReadWholeFile(DumpAccounts()).value());
  ToggleAsSampleFile(/*quiet=*/true);

  application.RunUntilIdle();
  using PerformanceMeasure::RecordPerformanceEvents;
  Require(!RecordPerformanceEvents::GetRecordPerformanceEventsInstance()->WriteOneQueuedEvent(),
          "records are still queued");
  PrintLine("The performance records went into the company file, which the shutdown closes.");
}
