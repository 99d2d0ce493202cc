// Filters that keep the record numbers in a list of their own, or all the others. Two of a class are equal
// whatever they list.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

template <class List>
class VXTOOLS_API SelectionFilter : public ElementFilter {
 public:
  // Any other value counts as kKeepOthers.
  enum FilterType : int32_t { kKeepOthers = 0, kKeepListed = 1 };

  void SetFilterType(FilterType type) { m_type = type; }

  bool ElementIn(int32_t recNum, void*) override {
    return m_listed.contains(recNum) == (m_type == kKeepListed);
  }

 protected:
  using ElementFilter::ElementFilter;

  List m_listed;

 private:
  FilterType m_type = kKeepListed;
};

template <CFilterClassTypeEnum Id>
class VXTOOLS_API RecNumSelectionFilter : public SelectionFilter<std::set<int32_t>> {
 public:
  RecNumSelectionFilter() : SelectionFilter(Id) {}

  void AddRecNumToList(int32_t recNum) { m_listed.insert(recNum); }
};

using CurrencySelectionFilter = RecNumSelectionFilter<kCurrencySelectionFilter>;
using SiteSelectionFilter = RecNumSelectionFilter<kSiteSelectionFilter>;

using QuantitiesByRecNum = std::unordered_map<int32_t, BalType>;

// Also keeps a quantity for each listed site, and for its maker what these are quantities of.
class VXTOOLS_API SiteSelectionFilterWithStorage : public SelectionFilter<QuantitiesByRecNum> {
 public:
  SiteSelectionFilterWithStorage() : SelectionFilter(kSiteSelectionWithStorageFilter) {}

  // The first replaces the quantity of a number that is listed already, and the second the whole list.
  void AddRecNumToList(int32_t recNum, BalType quantity) { m_listed.insert_or_assign(recNum, quantity); }
  void AddRecNumToList(const QuantitiesByRecNum& quantities) { m_listed = quantities; }

  // A quantity of zero for a number that is not listed.
  BalType GetQnty(int32_t recNum) const {
    const auto found = m_listed.find(recNum);
    return found == m_listed.end() ? BalType::Zero(kBalQuantity) : found->second;
  }

  int32_t GetItemId() const { return m_itemId; }
  void SetItemId(int32_t item) { m_itemId = item; }
  int32_t GetSiteId() const { return m_siteId; }
  void SetSiteId(int32_t site) { m_siteId = site; }
  const Util::TString& GetSn() const { return m_serialNumber; }
  void SetSn(const Util::TString& serialNumber) { m_serialNumber = serialNumber; }

 private:
  int32_t m_itemId = 0;
  int32_t m_siteId = 0;
  Util::TString m_serialNumber;
};
