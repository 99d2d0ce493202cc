// FilterCache: the record numbers that some filters have found by query, so that testing an element is a look
// at one bit.
//
// It is filled by the first lookup after an Add, and again by a lookup that comes more than 5 seconds after
// the one before. So one pass over a list sees one state of the database, however long it takes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

class DQEWrapper;

class VXTOOLS_API FilterCache {
 public:
  FilterCache();

  // The list by which the filters choose their queries: at first the names. Another one makes a fill due.
  VxEnumerations::EdListTypeType GetListType() const { return m_listType; }
  void SetListType(VxEnumerations::EdListTypeType type);

  // Takes the filter over. One that cannot fill a cache fails a check and stays the caller's.
  void Add(CFilter* filter);

  // Whether any of the filters has found the element. One whose query fails finds nothing.
  bool IsRecNumIn(int32_t recNum);

  // For CFilter::FillCacheNow. Each runs a query that has record numbers in its first column, and adds them.
  // When it fails, the answer is false and nothing changes.
  bool FinishDQEQuery(DQEWrapper& query);
  // A parameter whose name or value is null is left out.
  bool RunStoredQuery(const char* queryName, const char* name1, const char* value1, const char* name2,
                      const char* value2);
  // Throws when `setUp` is empty.
  bool RunDynamicQuery(const std::function<void(DQEWrapper&)>& setUp);

 private:
  void Refill();

  VxEnumerations::EdListTypeType m_listType = VxEnumerations::kNameList;
  std::vector<std::unique_ptr<CFilter>> m_filters;
  std::vector<bool> m_found;
  int64_t m_refreshInterval;            // In counts of the performance counter, as is the next.
  std::optional<int64_t> m_lastLookup;  // Nothing when a fill is due in any case.
};
