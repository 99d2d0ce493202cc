// A pick list is the string list of the same number.
#include <cstring>
#include <utility>

#include "vxbasekit/memory.h"
#include "vxbasekit/resources.h"
#include "vxtools/business/imports/panelkit_pick_lists.h"

PickListTag* PickListIDLoadResource(HINSTANCE module, int16_t id) {
  const auto list =
      Platform::FindResource(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(Util::kStringListType));
  void* block = list.empty() ? nullptr : Util::GetMemoryManager().Allocate(list.size());
  return block ? static_cast<PickListTag*>(std::memcpy(block, list.data(), list.size())) : nullptr;
}

void PickListGetText(const PickListTag* list, int32_t item, char* out, size_t size) {
  const std::span bytes(reinterpret_cast<const BYTE*>(list), Util::GetMemoryManager().BlockSize(list));
  const auto text =
      std::in_range<uint16_t>(item) ? Util::FindListEntry(bytes, static_cast<uint16_t>(item)) : std::nullopt;
  Util::CopyText(out, size, text.value_or(""));
}
