/*
 * Answers whether a record number is wanted from a set of bits that the filters fill by query,
 * instead of testing elements one by one. IsRecNumIn starts a refill when there is no time of a
 * last lookup or it lies too far back; each filter's FillCacheNow then runs a stored or dynamic
 * query, whose rows set the bits in FinishDQEQuery. The bits of several filters add up, so one
 * match is enough.
 */
#include "vxtools/lists/filters/filter_cache.h"

#include <algorithm>

#include "vxbasekit/ops.h"
#include "vxplatform/time/clock.h"
#include "vxtools/records/queries/dqe_wrapper.h"

namespace {

constexpr int64_t kRefreshSeconds = 5;
constexpr size_t kSpareBits = 256;

int64_t Now() {
  int64_t count = 0;
  QueryPerformanceCounter(&count);
  return count;
}

int64_t CountsPerSecond() {
  int64_t frequency = 0;
  QueryPerformanceFrequency(&frequency);
  return frequency;
}

}  // namespace

FilterCache::FilterCache() : m_refreshInterval(kRefreshSeconds * CountsPerSecond()) {}

void FilterCache::SetListType(VxEnumerations::EdListTypeType type) {
  // Forgetting the last lookup is what forces a refill, as the bits found for another list type
  // mean nothing here.
  if (type != m_listType) m_lastLookup.reset();
  m_listType = type;
}

void FilterCache::Add(CFilter* filter) {
  if (VX_VERIFY_AS(filter && filter->IWillUseTheCacheIfAsked(),
                   "pFilter && pFilter->IWillUseTheCacheIfAsked()")) {
    m_filters.emplace_back(filter);
  }
  m_lastLookup.reset();
}

bool FilterCache::IsRecNumIn(int32_t recNum) {
  int64_t now = Now();
  if (!m_lastLookup || now - *m_lastLookup > m_refreshInterval) {
    Refill();
    now = Now();  // Or a slow fill would be out of date as soon as it ended.
  }
  // Each lookup moves the time on, so the interval measures a pause and not the age of the bits:
  // lookups 2 seconds apart keep using the same ones, and a gap of more than 5 seconds refills
  // them.
  m_lastLookup = now;

  // A negative number turns into a huge one, -1 into 4294967295, and so fails the range test with
  // the numbers never found.
  const auto bit = static_cast<uint32_t>(recNum);
  return bit < m_found.size() && m_found[bit];
}

void FilterCache::Refill() {
  std::fill(m_found.begin(), m_found.end(), false);
  for (const auto& filter : m_filters) filter->FillCacheNow(this);
}

bool FilterCache::FinishDQEQuery(DQEWrapper& query) {
  if (query.DoQuery().Failed()) return false;

  for (const DQEWrapper::Row* row = query.First(); row; row = query.Next()) {
    const int32_t foundRecNum = query.GetInt(row, 0);
    if (!VX_VERIFY(foundRecNum >= 0)) continue;

    const auto bit = static_cast<size_t>(foundRecNum);
    // Growing past the number needed saves a resize for each slightly higher one: record 1000
    // makes room for 1256 bits, 0 to 1255.
    if (bit >= m_found.size()) m_found.resize(bit + kSpareBits);
    m_found[bit] = true;
  }
  return true;
}

bool FilterCache::RunStoredQuery(const char* queryName, const char* name1, const char* value1,
                                 const char* name2, const char* value2) {
  DQEWrapper query(queryName);
  if (name1 && value1) query.SetActualParameter(name1, value1);
  if (name2 && value2) query.SetActualParameter(name2, value2);
  return FinishDQEQuery(query);
}

bool FilterCache::RunDynamicQuery(const std::function<void(DQEWrapper&)>& setUp) {
  DQEWrapper query;
  setUp(query);
  return FinishDQEQuery(query);
}
