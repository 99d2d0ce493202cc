// ledger: a small application that uses the library as a real one would.
//
//   ledger <scratch folder>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "chapters.h"
#include "vxhost/application.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/text/code_page.h"

#ifdef __SANITIZE_ADDRESS__
// fontconfig holds its patterns by offsets, which the leak checker does not know for pointers.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so";
}
#endif

#ifdef __SANITIZE_THREAD__
// Pango starts fontconfig in a thread of its own, and fontconfig hands over its caches in ways that the race
// checker cannot see from outside the library.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libfontconfig.so";
}
#endif

void PrintLine(std::string_view text) {
  fmt::print("{}\n", Platform::ToUtf8(text));
  std::fflush(stdout);  // Some chapters fork.
}

void PrintHeading(std::string_view title) {
  PrintLine(fmt::format("\n{}\n{}", title, std::string(title.size(), '-')));
}

std::string MoneyText(const BalType& amount, MoneyOptions options) {
  char text[kMoneyTextSize];
  return Money2Str_s(text, sizeof text, amount, options);
}

void StartCompanyFile(const char* path, OpenMode mode, const Host::CompanyFileLayout& layout) {
  Require(Host::CreateCompanyFile(path, layout) == kDBOk && Host::OpenCompanyFile(path, mode) == kDBOk,
          "the company file cannot be made");
}

int main(int argc, char** argv) try {
  Require(argc == 2, "usage: ledger <scratch folder>");
  std::filesystem::current_path(argv[1]);
  Platform::SetDataRoot("data");

  InstallAndRunTwice();  // Before the start, because the library settles its edition once.

  Host::Application application;
  ShowStartUp();
  ShowAgedInvoices();
  WriteBackup();
  ShareCompanyFile();
  QueryAccountRegister();
  EditOneInvoiceTwice();
  EditOneNoteTwice();
  FilterCustomersByRegion();
  PaintRegister();
  PaintOffScreen();
  TidyAddresses();
  TaxInvoice();
  RunRegressionTest();
  PrepareSampleCompany(application);
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  fmt::print(stderr, "ledger: {}\n", failure.what());
  return EXIT_FAILURE;
}
