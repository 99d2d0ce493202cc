// Reads the tax-form file line by line. docs/formats.md describes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vxbasekit/tstring.h"
#include "vxtools/files/file_io.h"

// The host's texts about tax lines.
enum TaxText : uint16_t {
  kUnassignedText = 3,
  kEndOfFileText = 5,
  kObsoleteText = 7,
  kNotTaxRelatedText = 11,
  kUnavailableText = 12,
};

Util::TString GetTaxText(TaxText which);

struct TaxFormLine {
  enum Kind { kEmpty, kForm, kEndOfForm, kSchedule, kTaxLine, kUnknown };

  Kind kind = kUnknown;
  int16_t id = 0;
  bool isProfitAndLoss = false;
  bool isDetail = false;
  std::string text;
};

class TaxFormFile {
 public:
  // Opens the file and reads its version.
  TaxFormFile();

  // False when the file is missing, and once a read has failed.
  bool IsReadable() const { return m_file && !m_readFailed; }
  // True once a line has held a NUL. No text has one, so such a file is damaged, and nothing after it is
  // read.
  bool IsDamaged() const { return m_isDamaged; }
  bool HasKnownVersion() const { return m_hasKnownVersion; }

  // Nothing at the end of the file or at its end text.
  std::optional<TaxFormLine> Next();

 private:
  std::optional<std::string> ReadLine();

  ScopedFile m_file;
  Util::TString m_endText = GetTaxText(kEndOfFileText);
  bool m_readFailed = false;
  bool m_isDamaged = false;
  bool m_hasKnownVersion = false;
};
