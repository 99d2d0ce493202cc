// Transactions for the open company file. A write that fails throws.
#pragma once

#include <stdexcept>

#include "vxtools/records/imports/entrybase.h"

namespace Support {

inline DateType32 Day(int year, int month, int day) { return DateType32::FromFields(year, month, day); }

inline MasterType AddHeader(const MasterFields& fields = {}, bool memorized = false) {
  MasterType header;
  static_cast<MasterFields&>(header) = fields;
  if (!(memorized ? header.WriteMemorized() : header.Write()))
    throw std::runtime_error("No header was written");
  return header;
}

inline TargType AddLine(const TargFields& fields, bool memorized = false) {
  TargType line;
  static_cast<TargFields&>(line) = fields;
  if (!(memorized ? line.WriteMemorized(line.number) : line.Write(line.number))) {
    throw std::runtime_error("No line was written");
  }
  return line;
}

// A transaction of that one line.
inline TargType AddTransaction(TargFields fields, const Util::TString& docNumber = {}) {
  fields.master = AddHeader({.view = fields.view, .docNumber = docNumber}).number;
  return AddLine(fields);
}

}  // namespace Support
