#include "vxtools/containers/dyn_buffer.h"

#include <cstring>

#include "containers/block_growth.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"

bool DynBuffer::UseItem(void** ppBuf, uint32_t* index) {
  if (!MakeRoom(ppBuf)) return false;
  if (index) *index = m_used;
  ++m_used;
  return true;
}

void DynBuffer::Free(void** ppBuf) {
  m_allocated = m_used = 0;
  if (!ppBuf || !*ppBuf) return;
  Util::GetMemoryManager().Free(*ppBuf);
  *ppBuf = nullptr;
}

uint32_t DynBuffer::LinearFindID(void* buf, const void* key, uint32_t start, uint16_t len) const {
  for (uint32_t i = start; const void* item = GetItemPtr(buf, i); ++i) {
    if (std::memcmp(item, key, len) == 0) return i;
  }
  return kNoItem;
}

uint32_t DynBuffer::AppendItem(void** ppBuf, void** ppNewItem) {
  uint32_t index = kNoItem;
  if (VX_VERIFY(0 != ppNewItem) && UseItem(ppBuf, &index)) *ppNewItem = _GetItemPtr(*ppBuf, index);
  return index;
}

void DynBuffer::EraseItem(void* buf, uint32_t i) {
  void* item = GetItemPtr(buf, i);
  if (!item) return;
  --m_used;
  std::memmove(item, _GetItemPtr(buf, i + 1), size_t{m_used - i} * m_allocSize);
}

bool DynBuffer::MakeRoom(void** ppBuf) {
  if (!VX_VERIFY(ppBuf != 0)) return false;
  if (*ppBuf && m_used < m_allocated) return true;
  if (!VX_VERIFY(m_allocSize != 0) || !VX_VERIFY(m_chunkSize != 0)) return false;

  if (!*ppBuf) {
    *ppBuf = Util::GetMemoryManager().Allocate(size_t{m_chunkSize} * m_allocSize);
    if (!*ppBuf) return false;
    m_allocated = m_chunkSize;
    m_used = 0;
    return true;
  }

  const size_t allocated = size_t{m_allocated} + m_chunkSize;
  if (allocated >= kNoItem || !GrowBlock(*ppBuf, allocated * m_allocSize)) return false;
  m_allocated = static_cast<uint32_t>(allocated);
  return true;
}
