// A list as a window shows it: some of its elements, in the order of a sort bag.
//
//   const Host::ListView view(bag, [](int32_t recNum) { return CName(recNum).GetType() == kCustomerName; });
//   for (const int32_t recNum : view.RecNums()) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vxhost/export.h"
#include "vxtools/lists/sorting/sort_bag.h"
#include "vxtools/records/imports/list_element.h"

namespace Host {

// It shows the list as it was when the view was made. The bag must outlive it, and keep its keys.
class VXHOST_API ListView {
 public:
  // Without `shows`, all the elements of the list of the bag's dictionary.
  explicit ListView(CSortBag& bag, const std::function<bool(int32_t recNum)>& shows = nullptr);
  ListView(const ListView&) = delete;
  ListView& operator=(const ListView&) = delete;

  std::vector<int32_t> RecNums() const;

  // The row, from 0, that an element would have if its edits were written.
  size_t RowFor(CAbstractEdListElement& edited);

 private:
  ElfListItemType* BuildItem(std::byte* room, int32_t recNum, ElfListKeyDataType keyData);
  ElfListItemType* ItemOf(int32_t recNum);

  CSortBag& m_bag;
  EdListTag* const m_list;
  ElfListInternalType m_view = {.keysAreCached = true, .itemsByRecNum = {}};
  size_t m_itemSize = 0;
  std::unique_ptr<std::byte[]> m_items;  // Room for each record number.
  std::vector<ElfListItemType*> m_rows;
};

}  // namespace Host
