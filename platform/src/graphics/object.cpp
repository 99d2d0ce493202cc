#include "graphics/object.h"

#include <unordered_map>

namespace Platform {
namespace {

struct HandleTable {
  std::unordered_map<const void*, GraphicsObject*> objects;
  uintptr_t lastHandle = 0x1000;  // Clear of the small numbers that stand for "none" or a system colour.
  size_t counted = 0;
  size_t quota = SIZE_MAX;
};

// Never destroyed: the static objects of other libraries delete theirs as the process ends.
HandleTable& Table() {
  static HandleTable& table = *new HandleTable;
  return table;
}

}  // namespace

GraphicsObject::~GraphicsObject() {
  if (!m_handle) return;
  Table().objects.erase(m_handle);
  --Table().counted;
}

GraphicsObject* GraphicsObject::Find(const void* handle) {
  const auto& objects = Table().objects;
  const auto found = objects.find(handle);
  return found == objects.end() ? nullptr : found->second;
}

void* GraphicsObject::Publish(Life life) {
  HandleTable& table = Table();
  if (life != Life::kStock) {
    if (table.counted >= table.quota) return nullptr;
    ++table.counted;
  }
  m_life = life;
  m_handle = reinterpret_cast<void*>(++table.lastHandle);
  m_creatorsHold = shared_from_this();
  table.objects.emplace(m_handle, this);
  return m_handle;
}

void GraphicsObject::Delete() {
  if (m_life == Life::kStock) return;
  const std::shared_ptr<GraphicsObject> untilReturn = std::move(m_creatorsHold);
}

size_t GraphicsObjectCount() { return Table().counted; }
void SetGraphicsObjectQuota(size_t quota) { Table().quota = quota; }

}  // namespace Platform
