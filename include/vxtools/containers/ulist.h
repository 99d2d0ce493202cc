// UListType: a list of fixed-size items that keep their indexes, because removed slots stay and are reused.
// As with DynBuffer, the caller keeps the block of items. UList<T> is the typed form that keeps it itself.
//
// A removed slot holds kRemovedItemMark in its first 16 bits and zeros after it. So items have at least two
// bytes, and a live item must not begin with the mark.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vxtools/containers/dyn_buffer.h"
#include "vxtools/export.h"

inline constexpr uint16_t kRemovedItemMark = 0x8341;

class VXTOOLS_API UListType : private DynBuffer {
 public:
  UListType(uint16_t allocSize, uint16_t chunkSize) : DynBuffer(allocSize, chunkSize) {}

  // Takes the slot that was removed last, or else a new one, for the caller to fill: a reused slot reads as
  // removed until then. Answers its index, or kNoItem with nothing changed when there is no memory.
  uint32_t AddItem(void** ppBuf, void** ppNewItem);

  // RemoveItem leaves a slot for reuse. DeleteItem moves the later items down, and is for lists that hold no
  // removed slots: on others it fails a check. Both ignore an index that names no item.
  void RemoveItem(void* buf, uint32_t i);
  void DeleteItem(void* buf, uint32_t i);

  // Empties the list, frees the block and sets the pointer to null.
  void FreeList(void** ppBuf);

  bool IsItemDeleted(void* buf, uint32_t i) const;

  // The index of the first live item: GetTotUsed() when there is none, 0 without a block.
  uint32_t FirstElement(void* buf) const;
  // The index of the last live item, or kNoItem.
  uint32_t LastElement(void* buf) const;

  // The live items, and the slots, live or removed.
  uint32_t GetItemCount() const { return GetTotUsed() - static_cast<uint32_t>(m_removed.size()); }
  uint32_t GetTotUsed() const { return DynBuffer::GetItemCount(); }

  // These take a removed slot for an item like any other.
  using DynBuffer::_GetItemPtr;
  using DynBuffer::GetItemPtr;
  using DynBuffer::LinearFindID;

  using DynBuffer::GetAllocSize;
  using DynBuffer::GetSize;

 private:
  std::vector<uint32_t> m_removed;
};

// Walks the live items of a list. Every move answers the item, or null past either end, from where a move the
// other way comes back in. A null list is empty. Adding to the list may move its block and so end the walk.
class VXTOOLS_API UListIteratorType {
 public:
  UListIteratorType(void* buf, const UListType* list, uint32_t index = 0)
      : m_index(index), m_list(list), m_buf(buf) {}

  void* First();
  void* Next();
  void* Prev();
  void* Last();

  // The current index: kNoItem before the first item, the list's GetTotUsed() after the last.
  uint32_t GetCurItem() const { return m_index; }

  bool operator==(const UListIteratorType& other) const {
    return m_index == other.m_index && m_list == other.m_list;
  }

 private:
  uint32_t m_index;
  const UListType* m_list;
  void* m_buf;
};

// Owns its items. They move as bytes when the list grows, so a T must not point into itself.
template <typename T>
class UList {
  static_assert(sizeof(T) >= sizeof(kRemovedItemMark) && sizeof(T) <= UINT16_MAX);

  template <typename Item>
  class Iterator {
   public:
    explicit Iterator(UListIteratorType walk) : m_walk(walk), m_item(m_walk.First()) {}
    Item& operator*() const { return *static_cast<Item*>(m_item); }
    void operator++() { m_item = m_walk.Next(); }
    bool operator==(std::nullptr_t) const { return m_item == nullptr; }

   private:
    UListIteratorType m_walk;
    void* m_item;
  };

 public:
  explicit UList(uint16_t chunkSize) : m_list(sizeof(T), chunkSize) {}
  UList(const UList&) = delete;
  UList& operator=(const UList&) = delete;
  ~UList() { Clear(); }

  // The item's index, or kNoItem when there is no memory.
  uint32_t Add(T item) {
    void* slot = nullptr;
    const uint32_t index = m_list.AddItem(&m_buf, &slot);
    if (index != kNoItem) std::construct_at(static_cast<T*>(slot), std::move(item));
    return index;
  }

  // Ignores an index that names no live item.
  void Remove(uint32_t index) {
    if (T* item = Get(index)) {
      std::destroy_at(item);
      m_list.RemoveItem(m_buf, index);
    }
  }

  void Clear() {
    for (T& item : *this) std::destroy_at(&item);
    m_list.FreeList(&m_buf);
  }

  // Null for an index that names no live item.
  T* Get(uint32_t index) { return const_cast<T*>(std::as_const(*this).Get(index)); }
  const T* Get(uint32_t index) const {
    return m_list.IsItemDeleted(m_buf, index) ? nullptr
                                              : static_cast<const T*>(m_list.GetItemPtr(m_buf, index));
  }

  uint32_t GetItemCount() const { return m_list.GetItemCount(); }

  // An iterator whose items are T*.
  UListIteratorType Walk() const { return {m_buf, &m_list}; }

  // For range-based loops.
  Iterator<T> begin() { return Iterator<T>(Walk()); }
  Iterator<const T> begin() const { return Iterator<const T>(Walk()); }
  std::nullptr_t end() const { return nullptr; }

 private:
  void* m_buf = nullptr;
  UListType m_list;
};
