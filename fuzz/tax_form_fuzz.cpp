// Tax-form files.
#include <cstring>
#include <fstream>

#include "fuzzer.h"
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"

namespace {

constexpr int16_t kForm = 3;
constexpr size_t kMaxFormNameLength = 38;

// Held by a static in FuzzOne: set up at the first input and shut down at exit.
struct TaxModule {
  TaxModule() { IncomeTaxInitMod(); }
  ~TaxModule() { IncomeTaxTermMod(); }
};

void CheckLine(TaxIDList& table, int16_t id) {
  Check(table.IsTaxLineIDValid(id), "a line that the walk shows is valid");
  char text[kTaxStringSize], again[kTaxStringSize];
  table.GetTaxString(id, text);
  // A text that fills the buffer up to its terminator may have been cut, so it counts as too long.
  Check(std::strlen(text) < kTaxStringSize - 1, "no text needs to be cut");

  int16_t found = 0;
  Check(table.GetTaxLineID(text, found) == 0, "a line's text is found");
  table.GetTaxString(found, again);
  // Compares texts and not ids, so two lines may share a text.
  Check(std::strcmp(text, again) == 0, "the line that is found has that text");
}

}  // namespace

void FuzzOne(std::string_view input) {
  static const TaxModule module;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // SetUp runs.
  std::ofstream("taxforms.txt", std::ios::binary) << input;

  TaxIDList& table = *GetTaxIDPtr();
  const bool isSetUp = table.SetUp(kForm, false);
  for (const TaxIDNode& form : table.GetFormList())
    Check(std::strlen(table.GetCache().GetPtr(form.textId)) <= kMaxFormNameLength, "a form's name is cut");
  if (!isSetUp) return;

  TaxIDListIteratorHelper lines;
  int16_t id = 0;
  Util::TString text;
  size_t count = 0;
  for (lines.GetFirst(id, text); id != 0; lines.GetNext(id, text)) {
    // Each line has to be paid for by input, so a walk in circles fails: 10 bytes allow at most 9
    // lines.
    Check(++count < input.size(), "the walk ends");
    CheckLine(table, id);
  }
}
