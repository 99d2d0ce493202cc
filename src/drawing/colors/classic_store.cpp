/*
 * Keeps colours and patterns in one growing block of slots, where callers hold indexes and the
 * slots own the GDI objects. AddColor fills the lowest free slot and grows the block when there is
 * none, Destroy frees a slot for reuse, and Clear empties everything. Growth may move the block,
 * so a record pointer must not be kept across an addition. Each slot also carries a flag that
 * changes set and IsUnchanged reads and clears.
 */
#include <algorithm>
#include <bit>
#include <memory>
#include <span>
#include <utility>

#include "drawing/colors/color_store.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"

namespace {

// An array in which an id is an index, and the lowest free one is used next.
class ClassicStore final : public ColorStore {
 public:
  ~ClassicStore() override { Clear(); }

  ColorRecord* GetColorRecord(ColorId id) override { return UsedSlot(id); }

  ColorId AddColor(GlueColorTag color, MonoColorType mono) override {
    while (m_firstFree < m_count && _hClrList[m_firstFree].used) ++m_firstFree;
    // Grow runs only when the search has reached the end of the list. On success, m_firstFree is
    // the first of the new slots.
    if (m_firstFree > kLastColorId || (m_firstFree == m_count && !Grow())) return kColorNone;
    _hClrList[m_firstFree] = {{.color = color, .mono = mono}, true, true};
    return static_cast<ColorId>(m_firstFree);
  }

  ColorId AddPattern(HBITMAP bitmap, const PatternKey&) override {
    const ColorId id = AddColor({}, MONO_BLACK);
    // The slot is looked up after the addition, which may have moved the block. The key is not
    // used here, so adding the same pattern twice gives two ids.
    if (Slot* slot = UsedSlot(id)) {
      slot->hPattern = bitmap;
      slot->isPattern = true;
    }
    return id;
  }

  ColorId Duplicate(ColorId id) override {
    const Slot* slot = UsedSlot(id);
    // Colour and mono type are passed by value, so they survive if the addition moves the block
    // that `slot` points into.
    return slot ? AddColor(slot->color, slot->mono) : ColorId{kColorDefault};
  }

  ColorId Change(ColorId id, GlueColorTag color, MonoColorType mono) override {
    Slot* slot = UsedSlot(id);
    if (!slot) return kColorNone;
    // Well-known ids are shared by the whole program, so a caller who changes one gets a new id
    // instead.
    if (id < kFirstCallerColor) return AddColor(color, mono);
    slot->SetColor(color);
    slot->mono = mono;
    slot->changed = true;
    return id;
  }

  void Destroy(ColorId id) override {
    if (id < kFirstCallerColor || id >= m_count) return;
    Slot& slot = _hClrList[id];
    slot.Reset();
    slot.used = false;
    slot.changed = true;
    // Moving the mark down keeps its invariant: if slot 40 is freed while the mark is at 60, the
    // next addition takes 40.
    m_firstFree = std::min<int>(m_firstFree, id);
  }

  ColorId FindColor(GlueColorTag color, std::optional<MonoColorType> mono) override {
    // Starts at 1 because 0 is also the answer for a colour that was not found.
    for (int id = 1; id < m_count; ++id) {
      const Slot& slot = _hClrList[id];
      if (slot.used && slot.color == color && (!mono || slot.mono == *mono)) return static_cast<ColorId>(id);
    }
    return kColorDefault;
  }

  bool IsUnchanged(ColorId id) override {
    // Asking resets the flag: after one change the first call returns false and the second true.
    return id < m_count && !std::exchange(_hClrList[id].changed, false);
  }

  void ResetWellKnownColor(ColorId id, GlueColorTag color, HBITMAP pattern) override {
    if (Slot* slot = UsedSlot(id)) {
      slot->Reset(color, pattern);
      slot->changed = true;
    } else {
      // The store has taken over the bitmap, so it must delete it when there is no slot to hold
      // it.
      DeleteObject(pattern);
    }
  }

  // A pattern stays one.
  void AdjustWellKnownColor(ColorId id, GlueColorTag color) override {
    if (Slot* slot = VX_VERIFY(_hClrList) ? UsedSlot(id) : nullptr) {
      slot->SetColor(color);
      slot->changed = true;
    }
  }

  // A pattern is measured only once, whatever comes of it.
  void SetColorForPattern(ColorId id, std::optional<GlueColorTag> color) override {
    Slot& slot = _hClrList[id];
    slot.color = color.value_or(slot.color);
    slot.patternColorKnown = true;
  }

  void Clear() override {
    // The slots' objects have to go before the block, which holds the only handles to them.
    for (Slot& slot : std::span(_hClrList, m_count)) slot.Reset();
    Util::GetMemoryManager().Free(std::exchange(_hClrList, nullptr));
    m_count = m_firstFree = 0;
  }

 private:
  struct Slot : ColorRecord {
    bool used = false;
    bool changed = false;
  };
  static_assert(std::is_trivially_copyable_v<Slot>);

  Slot* UsedSlot(int id) { return id >= 0 && id < m_count && _hClrList[id].used ? &_hClrList[id] : nullptr; }

  // A long list doubles its block, or filling it would take quadratic time.
  static size_t BlockSizeFor(unsigned count) {
    constexpr unsigned kLongList = 512;
    // Short lists get exactly what they need. Growing from 510 to 515 slots asks for 1024, and the
    // following steps then fit without a resize until the count reaches 1025.
    return (count < kLongList ? count : std::bit_ceil(count)) * sizeof(Slot);
  }

  bool Grow() {
    constexpr int kStep = 5;
    const size_t size = BlockSizeFor(m_count + kStep);
    // Nothing has changed yet if this fails, so the list stays usable and AddColor reports
    // kColorNone.
    if (size > BlockSizeFor(m_count) && !Util::GetMemoryManager().Resize(&_hClrList, size)) return false;
    std::uninitialized_value_construct_n(_hClrList + m_count, kStep);
    m_count += kStep;
    return true;
  }

  Slot* _hClrList = nullptr;  // A block of the memory manager.
  int m_count = 0;
  int m_firstFree = 0;  // No slot below this one is free.
};

}  // namespace

ColorStore& ClassicColors() {
  static ClassicStore store;
  return store;
}
