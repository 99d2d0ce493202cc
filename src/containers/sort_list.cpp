#include "vxtools/containers/sort_list.h"

#include "vxtools/containers/search.h"

uint32_t USortListType::AddItem(void** ppBuf, void** ppNewItem) {
  const uint32_t index = AppendItem(ppBuf, ppNewItem);
  if (index != kNoItem) m_needsSort = true;
  return index;
}

void USortListType::Sort(void* buf) const {
  if (buf) hqsortEx(buf, GetItemCount(), GetAllocSize(), m_compare, m_exchange, nullptr);
  m_needsSort = false;
}

void* USortListType::Search(void* buf, const void* key) const {
  if (m_needsSort) Sort(buf);
  if (!buf || GetItemCount() == 0) return nullptr;
  return DoBSearch(key, buf, GetItemCount(), GetAllocSize(), m_compare, kSearchExact, kSearchByMainKey);
}

uint32_t USortListType::SearchID(void* buf, const void* key) const {
  const auto* item = static_cast<const char*>(Search(buf, key));
  return item ? static_cast<uint32_t>((item - static_cast<const char*>(buf)) / GetAllocSize()) : kNoItem;
}

void* USortListIteratorType::First() { return MoveTo(0); }

void* USortListIteratorType::Last() { return MoveTo(m_list ? m_list->LastElement() : kNoItem); }

void* USortListIteratorType::Next() {
  if (!m_list || (m_index >= m_list->GetItemCount() && m_index != kNoItem)) return nullptr;
  return MoveTo(m_index + 1);
}

void* USortListIteratorType::Prev() { return MoveTo(m_list && m_index != kNoItem ? m_index - 1 : kNoItem); }

void* USortListIteratorType::MoveTo(uint32_t index) {
  m_index = index;
  return m_list ? m_list->GetItemPtr(m_buf, index) : nullptr;
}
