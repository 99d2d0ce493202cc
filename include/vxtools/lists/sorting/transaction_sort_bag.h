// CTxSortBag: the sort keys of a transaction list. The application derives a bag for each order that it
// offers and gives it Compare, of two entries of the list, for hqsort and DoBSearch to call. The other
// operations are hooks, which do nothing here.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/containers/item_order.h"
#include "vxtools/export.h"
#include "vxtools/lists/sorting/sort_key.h"

class TargType;
struct ItemInTxListTag;
struct TCritType;
struct TxListTag;

class VXTOOLS_API CTxSortBag : public ItemOrder {
 public:
  CTxSortBag(const CTxSortBag&) = delete;
  CTxSortBag& operator=(const CTxSortBag&) = delete;
  virtual ~CTxSortBag() = default;

  // Takes ownership of `key`.
  virtual void Add(CSort* key) { m_keys.emplace_back(key); }
  virtual int16_t Count() const { return static_cast<int16_t>(m_keys.size()); }

  virtual TxListTag* GetTxList() const { return m_txList; }
  virtual void SetTxList(TxListTag* list) { m_txList = list; }

  // Whether an entry may be put in its place without sorting the whole list again.
  virtual bool DynamicUpdatesPermitted() { return true; }

  // Before and after a sort. The first answers whether it has done anything.
  virtual bool PreProcess() { return false; }
  virtual void PostProcess() {}

  // Before and after a search for a line.
  virtual void SetSearchData(TargType* /*line*/) {}
  virtual void ClearSearchData() {}

  // For a bag that keeps what it sorts by in the entries.
  virtual bool GetIsSortDataCached() const { return m_isSortDataCached; }
  virtual void SetIsSortDataCached() {}
  virtual void UnbuildKey(ItemInTxListTag* /*entry*/, TargType* /*line*/, uint8_t* /*needs*/) {}
  virtual void SetQuickResortCacheNeeds(bool /*quickResort*/, uint8_t* /*needs*/, TCritType* /*criteria*/) {}

 protected:
  CTxSortBag() = default;

  std::vector<CSortPtr> m_keys;
  TxListTag* m_txList = nullptr;
  bool m_isSortDataCached = false;
};
