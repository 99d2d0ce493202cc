// IntIndex: which 32-bit integers a set holds, as a hash table in a block of the memory manager.
#pragma once

#include <cstddef>
#include <cstdint>

class IntIndex {
 public:
  IntIndex() = default;
  IntIndex(const IntIndex&) = delete;
  IntIndex& operator=(const IntIndex&) = delete;
  ~IntIndex();

  // Makes room for `count` values in all. False, with nothing changed, when there is no memory.
  bool Reserve(size_t count);

  bool Contains(int32_t value) const;
  // The value must be absent, and there must be room for it.
  void Insert(int32_t value);
  // The value must be present.
  void Erase(int32_t value);
  void Clear();

 private:
  size_t HomeSlot(int32_t value) const;
  size_t NextSlot(size_t slot) const { return (slot + 1) & (m_slotCount - 1); }
  // The slot that holds the value, or the free one where it would go.
  size_t FindSlot(int32_t value) const;

  // Open addressing, at most half full. A free slot holds 0, so 0 itself is kept aside.
  int32_t* m_slots = nullptr;
  size_t m_slotCount = 0;  // A power of two.
  bool m_hasZero = false;
};
