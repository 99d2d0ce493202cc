/*
 * Copies report data member by member, cloning texts so that each object deletes its own.
 */
#include "vxtools/lists/criteria/aux_report_data.h"

#include <algorithm>

#include "lists/criteria/clone.h"

void AuxReportData::CopyData(const AuxReportData& source) {
  std::ranges::copy(source.numbers, numbers);
  texts.reset(Clone(source.texts.get()));
  std::ranges::copy(source.options, options);
  lastNumber = source.lastNumber;
}
