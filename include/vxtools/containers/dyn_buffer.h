// DynBuffer: the bookkeeping of a growable array of fixed-size items, on which the lists are built.
//
// The object does not hold the items. The caller keeps a pointer, null at first, to a block of the memory
// manager, and passes it to every call, or its address where the block may move. A copy of the object needs
// its own copy of the block, of at least GetSize() items.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxtools/export.h"

// The index of no item.
inline constexpr uint32_t kNoItem = 0xFFFFFFFF;

class VXTOOLS_API DynBuffer {
 public:
  // Items of `allocSize` bytes; GetSize() rises by `chunkSize` at a time. With a 0 for either, nothing can be
  // added.
  constexpr DynBuffer(uint16_t allocSize, uint16_t chunkSize)
      : m_allocSize(allocSize), m_chunkSize(chunkSize) {}

  // Appends an item, whose bytes are not cleared, and stores its index unless `index` is null. Amortised
  // constant time. False, with nothing changed, when there is no memory.
  bool UseItem(void** ppBuf, uint32_t* index);

  // Drops the last item, if there is one.
  void UnuseItem() { m_used -= m_used > 0; }

  // Empties the array, frees the block and sets the pointer to null.
  void Free(void** ppBuf);

  // Null when there is no such item; _GetItemPtr does not check.
  void* GetItemPtr(void* buf, uint32_t i) const { return buf && i < m_used ? _GetItemPtr(buf, i) : nullptr; }
  void* _GetItemPtr(void* buf, uint32_t i) const { return static_cast<char*>(buf) + size_t{i} * m_allocSize; }

  // The first item from `start` on that begins with the `len` bytes of `key`, or kNoItem.
  uint32_t LinearFindID(void* buf, const void* key, uint32_t start, uint16_t len) const;

  uint16_t GetAllocSize() const { return m_allocSize; }
  // The items that there is room for, and those in use.
  uint32_t GetSize() const { return m_allocated; }
  uint32_t GetItemCount() const { return m_used; }

 protected:
  // UseItem for the lists: the new index, or kNoItem.
  uint32_t AppendItem(void** ppBuf, void** ppNewItem);
  // Moves the later items one place down. Does nothing when there is no such item.
  void EraseItem(void* buf, uint32_t i);

 private:
  bool MakeRoom(void** ppBuf);

  uint32_t m_allocated = 0;
  uint32_t m_used = 0;
  uint16_t m_allocSize;
  uint16_t m_chunkSize;
};
