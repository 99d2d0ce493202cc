/*
 * Gives the filter tests an open company, an event log and helpers that tell which elements of a
 * list a filter lets through. InBag puts a filter into a bag whose dictionary fits the list, and
 * the Kept helpers then ask the filter about the list's record numbers one by one. They return the
 * accepted names as one string, which a test compares with a literal or with the answer of another
 * road.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxtools/lists/filters/filter_bag.h"
#include "vxtools/lists/imports/items.h"

using namespace VxEnumerations;
using Host::AddElement;
using Support::Money;
using Support::Qty;

class FilterTest : public testing::Test {
 protected:
  FilterTest() { log.takesReports = true; }

  // Puts a filter into a bag of its own.
  template <class Filter>
  Filter& InBag(EdListTypeType list, Filter* filter) {
    // The unique_ptr keeps the bag at one address when a later call makes the vector grow. The bag
    // deletes the filter, so the caller passes one made with new.
    CFilterBag& bag = *m_bags.emplace_back(std::make_unique<CFilterBag>());
    bag.SetPDict(DictIdOf(list));
    bag.Add(filter);
    return *filter;
  }

  // The names, in view order and with blanks between, of the elements for whose record number `test` holds.
  template <class Test>
  static std::string NamesWhere(EdListTypeType list, Test test) {
    std::string names;
    for (const int32_t recNum : Support::RecNums(EdListTypeToList(list))) {
      if (test(recNum)) names.append(names.empty() ? "" : " ").append(RecordOf(list, recNum)->name);
    }
    return names;
  }

  // By each of the three ways to ask.
  static std::string Kept(EdListTypeType list, CFilter& filter) {
    return NamesWhere(list, [&](int32_t recNum) { return filter.ElementIn(recNum, nullptr); });
  }
  static std::string KeptByRecord(EdListTypeType list, CFilter& filter) {
    // The same number goes in for each element, so the answers can differ just through the record.
    return NamesWhere(
        list, [&](int32_t recNum) { return filter.ElementIn(kTemporaryRecNum, RecordOf(list, recNum)); });
  }
  static std::string KeptByHeader(EdListTypeType list, CFilter& filter) {
    return NamesWhere(list,
                      [&](int32_t recNum) { return filter.ElementInHeader(recNum, HeaderOf(list, recNum)); });
  }

  static EdListItemHdrTag* HeaderOf(EdListTypeType list, int32_t recNum) {
    return EdListGetElementHeader(EdListTypeToList(list), recNum);
  }
  static EdListRecord* RecordOf(EdListTypeType list, int32_t recNum) {
    return const_cast<EdListRecord*>(HeaderOf(list, recNum)->record.get());
  }

  static bool AcceptsText(CFilter& filter, const char* text) { return filter.In(const_cast<char*>(text)); }

  int UnknownOperatorReports() const { return log.Count("C = 10000"); }

  Support::OpenCompany company;
  Support::EventRecorder log;

 private:
  std::vector<std::unique_ptr<CFilterBag>> m_bags;
};
