// A company file of 100,000 names, and the same names as plain structures for the references.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/transactions/transaction_manager.h"

struct PlainName {
  std::string name;
  BalType balance;
};

// In the order of their record numbers. About half of them share their name with another.
inline std::vector<PlainName> PlainNames() {
  constexpr const char* kStarts[] = {"Ander", "Bar",    "Bo",  "C\xF4t", "de la ", "Gar", "John", "Mac",
                                     "Mc",    "M\xFCl", "Mil", "O'Br",   "Smi",    "Str", "Wil",  "Z"};
  constexpr const char* kSyllables[] = {"a",  "be", "ci", "don", "el",  "ker",
                                        "li", "m",  "no", "ra",  "son", "th"};
  constexpr const char* kEndings[] = {", Ann", ", John", ", Zo\xEB", " & Sons", " Plumbing", " Supply Co."};

  std::mt19937 random(1);
  const auto anyOf = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  std::vector<PlainName> names(100'000);
  for (PlainName& plain : names) {
    plain.name = anyOf(kStarts);
    for (int i = 0; i < 3; ++i) plain.name += anyOf(kSyllables);
    plain.name += anyOf(kEndings);
    plain.balance = BalCreate(kBalPlus, 0, random() % 500'000);
  }
  return names;
}

// The file is open, and its names are read, for a scope.
class CompanyOfNames {
 public:
  CompanyOfNames() {
    constexpr char kPath[] = "Names.vxw";
    if (Host::CreateCompanyFile(kPath) == kDBOk) Fill(kPath);
    if (Host::OpenCompanyFile(kPath, kOpenExclusive) != kDBOk || GetNameListRef().GetTotUsed() == 0)
      throw std::runtime_error("no company file of names");
  }
  CompanyOfNames(const CompanyOfNames&) = delete;
  CompanyOfNames& operator=(const CompanyOfNames&) = delete;
  ~CompanyOfNames() { Host::CloseCompanyFile(); }

 private:
  static void Fill(const char* path) {
    Host::OpenCompanyFile(path, kOpenExclusive);
    TransactionManager::BeginTransaction();
    for (const PlainName& plain : PlainNames())
      Host::AddElement<CName>(plain.name, [&](NameType& name) { name.balance = plain.balance; });
    TransactionManager::EndTransaction();
    Host::CloseCompanyFile();
  }
};
