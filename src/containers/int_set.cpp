#include "vxtools/containers/int_set.h"

#include <algorithm>
#include <memory>
#include <span>

#include "containers/block_growth.h"
#include "containers/int_index.h"
#include "vxbasekit/memory.h"

namespace {

constexpr int32_t kDefaultCapacity = 16;
constexpr int32_t kDefaultGrowth = 16;

// What every SetTag really is.
struct IndexedSet : SetTag {
  IntIndex index;
};

IntIndex& IndexOf(SetTag* s) { return static_cast<IndexedSet*>(s)->index; }

using OwnedSet = std::unique_ptr<SetTag, decltype([](SetTag* s) { SetDestroy(s); })>;

std::span<int32_t> Elements(const SetTag* s) { return {s->elements, static_cast<size_t>(s->count)}; }

bool Grow(SetTag* s) {
  const int64_t capacity = int64_t{s->capacity} + std::max(s->growth, 1);
  if (capacity > INT32_MAX || !GrowBlock(s->elements, capacity * sizeof(int32_t))) return false;
  std::fill(s->elements + s->capacity, s->elements + capacity, 0);
  s->capacity = static_cast<int32_t>(capacity);
  return true;
}

// The value must be absent.
bool Append(SetTag* s, int32_t value) {
  if (!IndexOf(s).Reserve(Elements(s).size() + 1) || (s->count == s->capacity && !Grow(s))) return false;
  IndexOf(s).Insert(value);
  s->elements[s->count++] = value;
  return true;
}

// Appends the elements of `source` that are in `other`, or else those that are not. Without memory the set is
// destroyed, and the answer null.
SetTag* AppendSelected(OwnedSet target, const SetTag* source, const SetTag* other, bool inOther) {
  if (!target) return nullptr;
  for (const int32_t value : Elements(source)) {
    if (SetContains(other, value) == inOther && !Append(target.get(), value)) return nullptr;
  }
  return target.release();
}

OwnedSet EmptyLike(const SetTag* s) { return OwnedSet(SetCreate(s->capacity, s->growth)); }

}  // namespace

SetTag* SetCreate(int32_t capacity, int32_t growth) {
  if (capacity < 0) return nullptr;
  auto& memory = Util::GetMemoryManager();
  Util::Block<int32_t> elements(static_cast<int32_t*>(memory.AllocateZeroed(capacity * sizeof(int32_t))));
  void* record = elements ? memory.Allocate(sizeof(IndexedSet)) : nullptr;
  return record ? new (record) IndexedSet{{0, capacity, growth, elements.release()}, {}} : nullptr;
}

void SetDestroy(SetTag* s) {
  if (!s) return;
  auto& memory = Util::GetMemoryManager();
  memory.Free(s->elements);
  std::destroy_at(static_cast<IndexedSet*>(s));
  memory.Free(s);
}

bool SetAddElem(SetTag** ps, int32_t value) {
  if (!ps) return false;
  if (*ps) return !SetContains(*ps, value) && Append(*ps, value);

  OwnedSet created(SetCreate(kDefaultCapacity, kDefaultGrowth));
  if (!created || !Append(created.get(), value)) return false;
  *ps = created.release();
  return true;
}

bool SetRemoveElem(SetTag* s, int32_t value) {
  if (!SetContains(s, value)) return false;
  IndexOf(s).Erase(value);
  const std::span<int32_t> elements = Elements(s);
  *std::shift_left(std::ranges::find(elements, value), elements.end(), 1) = 0;
  --s->count;
  return true;
}

void SetClear(SetTag* s) {
  if (!s) return;
  IndexOf(s).Clear();
  std::ranges::fill(Elements(s), 0);
  s->count = 0;
}

bool SetContains(const SetTag* s, int32_t value) {
  return s && static_cast<const IndexedSet*>(s)->index.Contains(value);
}

int32_t SetCount(const SetTag* s) { return s ? s->count : 0; }

bool SetIsEmpty(const SetTag* s) { return SetCount(s) == 0; }

int32_t SetGetElem(const SetTag* s, int i) { return i >= 0 && i < SetCount(s) ? s->elements[i] : -1; }

SetTag* SetCopy(const SetTag* s) { return s ? AppendSelected(EmptyLike(s), s, nullptr, false) : nullptr; }

SetTag* SetAND(const SetTag* a, const SetTag* b) {
  return a && b ? AppendSelected(EmptyLike(a), a, b, true) : nullptr;
}

SetTag* SetSubtract(const SetTag* a, const SetTag* b) {
  return a && b ? AppendSelected(EmptyLike(a), a, b, false) : nullptr;
}

SetTag* SetAdd(const SetTag* a, const SetTag* b) {
  if (!a || !b) return SetCopy(a ? a : b);
  return AppendSelected(OwnedSet(SetCopy(a)), b, a, false);
}
