#include "vxtools/containers/ulist.h"

#include <algorithm>
#include <cstring>

#include "vxbasekit/ops.h"

uint32_t UListType::AddItem(void** ppBuf, void** ppNewItem) {
  if (m_removed.empty()) return AppendItem(ppBuf, ppNewItem);
  if (!VX_VERIFY(0 != ppNewItem) || !VX_VERIFY(ppBuf != 0)) return kNoItem;
  const uint32_t index = m_removed.back();
  m_removed.pop_back();
  *ppNewItem = _GetItemPtr(*ppBuf, index);
  return index;
}

void UListType::RemoveItem(void* buf, uint32_t i) {
  void* item = GetItemPtr(buf, i);
  if (!item) return;
  // Removed twice, a slot would be handed out twice. The mark alone does not tell: a slot that was taken
  // again and never filled has it too.
  if (IsItemDeleted(buf, i) && std::ranges::find(m_removed, i) != m_removed.end()) return;
  m_removed.push_back(i);
  std::memset(item, 0, GetAllocSize());
  std::memcpy(item, &kRemovedItemMark, sizeof kRemovedItemMark);
}

void UListType::DeleteItem(void* buf, uint32_t i) {
  if (i < GetTotUsed() && VX_VERIFY(m_removed.empty())) EraseItem(buf, i);
}

void UListType::FreeList(void** ppBuf) {
  Free(ppBuf);
  m_removed = std::vector<uint32_t>();
}

bool UListType::IsItemDeleted(void* buf, uint32_t i) const {
  const void* item = GetItemPtr(buf, i);
  return item && std::memcmp(item, &kRemovedItemMark, sizeof kRemovedItemMark) == 0;
}

uint32_t UListType::FirstElement(void* buf) const {
  uint32_t i = 0;
  while (IsItemDeleted(buf, i)) ++i;
  return i;
}

uint32_t UListType::LastElement(void* buf) const {
  uint32_t i = GetTotUsed() - 1;
  while (IsItemDeleted(buf, i)) --i;
  return i;
}

// The index wraps between 0 and kNoItem, which is what makes kNoItem the place before the first item.

void* UListIteratorType::First() {
  m_index = m_list ? m_list->FirstElement(m_buf) : 0;
  return m_list ? m_list->GetItemPtr(m_buf, m_index) : nullptr;
}

void* UListIteratorType::Last() {
  m_index = m_list ? m_list->LastElement(m_buf) : kNoItem;
  return m_list ? m_list->GetItemPtr(m_buf, m_index) : nullptr;
}

void* UListIteratorType::Next() {
  if (!m_list || (m_index >= m_list->GetTotUsed() && m_index != kNoItem)) return nullptr;
  do {
    ++m_index;
  } while (m_list->IsItemDeleted(m_buf, m_index));
  return m_list->GetItemPtr(m_buf, m_index);
}

void* UListIteratorType::Prev() {
  if (!m_list || m_index == kNoItem || m_index > m_list->GetTotUsed()) {
    m_index = kNoItem;
    return nullptr;
  }
  do {
    --m_index;
  } while (m_list->IsItemDeleted(m_buf, m_index));
  return m_list->GetItemPtr(m_buf, m_index);
}
