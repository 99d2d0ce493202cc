// The chapters of the example, in the order in which they run. Each shows one area of the library, prints
// what it did, and throws when something goes wrong. The working folder is theirs to write in.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "vxhost/company_file.h"
#include "vxtools/values/money_text.h"

namespace Host {
class Application;
}

void InstallAndRunTwice();
void ShowStartUp();
void ShowAgedInvoices();
void WriteBackup();
void ShareCompanyFile();
void QueryAccountRegister();
void EditOneInvoiceTwice();
void EditOneNoteTwice();
void FilterCustomersByRegion();
void PaintRegister();
void PaintOffScreen();
void TidyAddresses();
void TaxInvoice();
void RunRegressionTest();
void PrepareSampleCompany(Host::Application& application);

// Prints a line of the library's Windows-1252 text on the terminal.
void PrintLine(std::string_view text = "");
void PrintHeading(std::string_view title);

// An amount as the library shows it.
std::string MoneyText(const BalType& amount, MoneyOptions options = 0);

inline void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// Makes a new company file at `path` and opens it, or throws.
void StartCompanyFile(const char* path, OpenMode mode, const Host::CompanyFileLayout& layout = {});
