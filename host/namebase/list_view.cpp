#include "vxhost/list_view.h"

#include <algorithm>
#include <new>

#include "namebase/list.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/containers/search.h"

using Namebase::AsList;

namespace {

// The bag's order of the items that rows point at. The items themselves must stay where their children find
// them.
class RowOrder final : public ItemOrder {
 public:
  explicit RowOrder(CSortBag& bag) : m_bag(bag) { m_bag.PrepareToSortOrSearch(); }
  ~RowOrder() {
    m_bag.ClearKeyData();
    m_bag.DoneWithSortingOrSearching();
  }

  int Compare(const void* a, const void* b) override {
    return m_bag.Compare(*static_cast<ElfListItemType* const*>(a), *static_cast<ElfListItemType* const*>(b));
  }

 private:
  CSortBag& m_bag;
};

}  // namespace

namespace Host {

ListView::ListView(CSortBag& bag, const std::function<bool(int32_t)>& shows)
    : m_bag(bag), m_list(bag.GetPDict()->GetEdList()) {
  RowOrder order(bag);
  constexpr size_t kAlignment = alignof(ElfListItemType);
  m_itemSize = sizeof(ElfListItemType) + (bag.GetKeySize() + kAlignment - 1) / kAlignment * kAlignment;
  m_view.itemsByRecNum.resize(m_list->GetFileCount() + 1);
  m_items = std::make_unique_for_overwrite<std::byte[]>(m_view.itemsByRecNum.size() * m_itemSize);

  const Namebase::List::Order elements = AsList(m_list).ViewOrder();
  for (const int32_t recNum : *elements) {
    if (!shows || shows(recNum)) m_rows.push_back(ItemOf(recNum));
  }
  hqsort(m_rows.data(), static_cast<uint32_t>(m_rows.size()), sizeof(ElfListItemType*), nullptr, &order);
}

// An element sorts by the keys of its ancestors, so they get items even when they are not shown.
ElfListItemType* ListView::ItemOf(int32_t recNum) {
  if (recNum <= 0 || recNum >= std::ssize(m_view.itemsByRecNum)) return nullptr;
  ElfListItemType*& item = m_view.itemsByRecNum[recNum];
  if (!item) {
    // The level is at hand where the parent is not: an element at the top has none.
    if (EdListElementGetSublevel(m_list, recNum, nullptr) > 0)
      ItemOf(EdListElementGetParent(m_list, recNum, nullptr));
    item = BuildItem(&m_items[recNum * m_itemSize], recNum, {});
  }
  return item;
}

ElfListItemType* ListView::BuildItem(std::byte* room, int32_t recNum, ElfListKeyDataType keyData) {
  auto* item =
      new (room) ElfListItemType{.recNum = recNum,
                                 .keyOffset = sizeof(ElfListItemType),
                                 .sublevel = EdListElementGetSublevel(m_list, recNum, keyData.record),
                                 .view = &m_view};
  m_bag.BuildKey(item, &keyData);
  return item;
}

std::vector<int32_t> ListView::RecNums() const {
  std::vector<int32_t> recNums(m_rows.size());
  std::ranges::transform(m_rows, recNums.begin(), &ElfListItemType::recNum);
  return recNums;
}

size_t ListView::RowFor(CAbstractEdListElement& edited) {
  RowOrder order(m_bag);
  ItemOf(edited.GetParent());
  // The room of record number 0 is spare.
  ElfListItemType* const key = BuildItem(m_items.get(), edited.GetRecNum(), {.record = &edited.Edit()});

  // Its own row would equal it, wherever that is.
  std::vector<ElfListItemType*> others = m_rows;
  std::erase_if(others, [&](const ElfListItemType* item) { return item->recNum == key->recNum; });
  const auto* place = static_cast<ElfListItemType**>(
      ElfBSearch(&key, others.data(), static_cast<uint32_t>(others.size()), sizeof(ElfListItemType*), nullptr,
                 kSearchFindOrPlace, kSearchByMainKey, &order));
  return place ? place - others.data() : 0;
}

}  // namespace Host
