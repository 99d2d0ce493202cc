#include "containers/int_index.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#include "vxbasekit/memory.h"

namespace {

constexpr size_t kFewestSlots = 32;

// 2^64 over the golden ratio. The top bits of the product spread runs of record numbers evenly.
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15;

}  // namespace

IntIndex::~IntIndex() { Util::GetMemoryManager().Free(m_slots); }

bool IntIndex::Reserve(size_t count) {
  if (2 * count <= m_slotCount) return true;

  IntIndex larger;
  larger.m_slotCount = std::max(kFewestSlots, std::bit_ceil(2 * count));
  larger.m_slots =
      static_cast<int32_t*>(Util::GetMemoryManager().AllocateZeroed(larger.m_slotCount * sizeof(int32_t)));
  if (!larger.m_slots) return false;
  for (const int32_t value : std::span(m_slots, m_slotCount)) {
    if (value != 0) larger.Insert(value);
  }
  std::swap(m_slots, larger.m_slots);
  m_slotCount = larger.m_slotCount;
  return true;
}

bool IntIndex::Contains(int32_t value) const {
  return value == 0 ? m_hasZero : m_slots && m_slots[FindSlot(value)] == value;
}

void IntIndex::Insert(int32_t value) {
  if (value == 0) {
    m_hasZero = true;
  } else {
    m_slots[FindSlot(value)] = value;
  }
}

void IntIndex::Erase(int32_t value) {
  if (value == 0) {
    m_hasZero = false;
    return;
  }
  // The values behind the freed slot may have probed past it, so they are placed anew.
  size_t slot = FindSlot(value);
  m_slots[slot] = 0;
  for (slot = NextSlot(slot); m_slots[slot] != 0; slot = NextSlot(slot))
    Insert(std::exchange(m_slots[slot], 0));
}

void IntIndex::Clear() {
  std::fill_n(m_slots, m_slotCount, 0);
  m_hasZero = false;
}

size_t IntIndex::HomeSlot(int32_t value) const {
  return static_cast<uint32_t>(value) * kHashMultiplier >> (std::countl_zero(m_slotCount) + 1);
}

size_t IntIndex::FindSlot(int32_t value) const {
  size_t slot = HomeSlot(value);
  while (m_slots[slot] != 0 && m_slots[slot] != value) slot = NextSlot(slot);
  return slot;
}
