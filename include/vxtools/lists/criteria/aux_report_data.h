// AuxReportData: what a report keeps with its editable criteria, beyond the criteria themselves. The library
// only copies it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

class VXTOOLS_API AuxReportData {
 public:
  using NumberedTexts = std::vector<std::pair<int32_t, Util::TString>>;

  AuxReportData() = default;
  AuxReportData(const AuxReportData& other) { CopyData(other); }
  AuxReportData& operator=(const AuxReportData& other) {
    if (this != &other) CopyData(other);
    return *this;
  }

  int32_t numbers[5] = {};
  std::unique_ptr<NumberedTexts> texts;
  uint8_t options[2] = {};
  int32_t lastNumber = 0;

 private:
  void CopyData(const AuxReportData& source);
};
