// USortListType: a list of fixed-size items that sorts itself when it is searched. As with DynBuffer, the
// caller keeps the block of items. Sorting moves items, so indexes and pointers last only until the next
// sort.
#pragma once

#include <cstdint>

#include "vxtools/containers/dyn_buffer.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/export.h"

class VXTOOLS_API USortListType : private DynBuffer {
 public:
  USortListType(CompareFunc compare, uint16_t allocSize, uint16_t chunkSize)
      : DynBuffer(allocSize, chunkSize), m_compare(compare) {}

  // Appends an item for the caller to fill. Answers its index, or kNoItem with nothing changed when there is
  // no memory.
  uint32_t AddItem(void** ppBuf, void** ppNewItem);

  // Moves the later items down. Ignores an index that names no item.
  void RemoveItem(void* buf, uint32_t i) { EraseItem(buf, i); }

  // Empties the list, frees the block and sets the pointer to null.
  void FreeList(void** ppBuf) { Free(ppBuf); }

  void Sort(void* buf) const;

  // The first item that equals `key`, or null; its index, or kNoItem. Both sort first if the list needs it.
  void* Search(void* buf, const void* key) const;
  uint32_t SearchID(void* buf, const void* key) const;

  // AddItem asks for a sort; so must a caller who changes an item's key.
  bool GetNeedsSort() const { return m_needsSort; }
  void SetNeedsSort(bool needsSort) { m_needsSort = needsSort; }

  const CompareFunc& GetCompareFunc() const { return m_compare; }
  const ExchangeFunc& GetExchangeFunc() const { return m_exchange; }
  void InstallExchangeProc(ExchangeFunc exchange) { m_exchange = exchange; }

  uint32_t FirstElement() const { return 0; }
  // kNoItem for an empty list.
  uint32_t LastElement() const { return GetItemCount() - 1; }

  using DynBuffer::_GetItemPtr;
  using DynBuffer::GetAllocSize;
  using DynBuffer::GetItemCount;
  using DynBuffer::GetItemPtr;
  using DynBuffer::LinearFindID;

 private:
  CompareFunc m_compare;
  ExchangeFunc m_exchange = hqsortDefaultExchangeFunc;
  mutable bool m_needsSort = false;
};

// Walks a sorted list in the order of its block, without sorting it. Otherwise like UListIteratorType.
class VXTOOLS_API USortListIteratorType {
 public:
  USortListIteratorType(void* buf, const USortListType* list, uint32_t index = 0)
      : m_buf(buf), m_index(index), m_list(list) {}

  void* First();
  void* Next();
  void* Prev();
  void* Last();

  // The current index: kNoItem before the first item, the list's GetItemCount() after the last.
  uint32_t GetCurItem() const { return m_index; }

  bool operator==(const USortListIteratorType& other) const {
    return m_index == other.m_index && m_list == other.m_list;
  }

 private:
  void* MoveTo(uint32_t index);

  void* m_buf;
  uint32_t m_index;
  const USortListType* m_list;
};
