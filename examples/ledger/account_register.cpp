// Posts to a company file that is served from SQL, prints an account's register, and steps through it.
#include <fmt/core.h>

#include "chapters.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/queries/dqe_wrapper.h"
#include "vxtools/records/segmented_keys/prev_next.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/money_text.h"

namespace {

constexpr char kCompanyFile[] = "Register.vxw";
constexpr TViewType kBankEntry{3};

// Answers the line that posts to the bank account.
TargType Post(const CAccnt& bank, const CAccnt& other, int month, int day, const char* number,
              const char* amount) {
  MasterType header;
  header.view = kBankEntry;
  header.docNumber = number;
  Require(TransactionManager::BeginTransaction() == kTransactionOk && header.Write(),
          "a header was not written");

  TargType line;
  line.master = header.number;
  line.view = header.view;
  line.date = DateType32::FromFields(2024, month, day);
  line.account = bank.GetRecNum();
  line.amount = BalType::String2Dollar(amount);

  TargType counterpart = line;
  counterpart.account = other.GetRecNum();
  counterpart.amount = BalNegate(line.amount);
  Require(line.Write(0) && counterpart.Write(0) && TransactionManager::EndTransaction() == kTransactionOk,
          "a transaction was not posted");
  return line;
}

void PrintLinesOf(const CAccnt& account) {
  enum Column { kDate, kNumber, kAmount };
  DQEWrapper query;
  for (const DQE::FieldId field : {DQE::kLineDate, DQE::kHeaderDocNumber, DQE::kLineAmount})
    query.SetSelect(field);
  query.SetStatement(DQE::kLineAccount, DQE::kEqual, static_cast<uint32_t>(account.GetRecNum()));
  query.SetSorting(DQE::kLineDate, DQE::kAscending);
  Require(query.DoQuery().Succeeded(), "the register cannot be queried");

  BalType balance;
  for (auto* row = query.First(); row; row = query.Next()) {
    const BalType amount = query.GetBalType(row, kAmount, -1);
    balance = BalAdd(balance, amount);
    PrintLine(fmt::format("{}  {:<6} {:>10} {:>10}",
                          DateToString(query.GetDateType(row, kDate), kFourDigitYear).c_str(),
                          query.GetString(row, kNumber).c_str(), MoneyText(amount), MoneyText(balance)));
  }
}

Util::TString NumberOfNeighbour(const TargType& line, bool backward) {
  TargByAccntKeyType key;
  key.LoadFromTarg(&line);
  PrevNextByAccountAdapter neighbours(&key, {kBankEntry}, backward);
  neighbours.Find();

  MasterType header;
  Require(neighbours.NextTarg() == kIODone && header.Read(key.GetMaster()), "there is no neighbour");
  return header.docNumber;
}

}  // namespace

void QueryAccountRegister() {
  PrintHeading("The register of Checking");
  StartCompanyFile(kCompanyFile, kOpenExclusive, {.kind = DBMgr::kSqlFile});
  const CAccnt checking = Host::AddElement<CAccnt>("Checking"),
               sundries = Host::AddElement<CAccnt>("Sundries");

  const TargType rent = Post(checking, sundries, 3, 1, "102", "-950.00");
  Post(checking, sundries, 6, 14, "DEP-2", "1280.40");
  Post(checking, sundries, 1, 2, "DEP-1", "5000.00");
  Post(checking, sundries, 2, 19, "101", "-72.15");

  PrintLinesOf(checking);
  PrintLine(fmt::format("Before 102 comes {}, and after it {}.", NumberOfNeighbour(rent, true).c_str(),
                        NumberOfNeighbour(rent, false).c_str()));
  Host::CloseCompanyFile();
}
