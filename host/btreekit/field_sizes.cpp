// The stored widths of fields, which the library's table of field traits gives, and of enumerations.

#include <algorithm>

#include "vxtools/records/buffers/field_traits.h"
#include "vxtools/records/imports/field_dictionary.h"

namespace {

constexpr int16_t kDefaultEnumDiskSize = 2;
constexpr int16_t kDefaultEnumMemSize = 4;

constexpr bool IsIntegerWidth(int width) { return width == 1 || width == 2 || width == 4; }

// Leaves `entry` on the one that closes the level. The elements of dynamic arrays are not listed.
int64_t CountListedFields(const VXDataDict*& entry) {
  // Each level returns the count for one element, which the caller multiplies: a fixed array of 3
  // elements with 2 stored fields each adds 6.
  int64_t fields = 0;
  while (entry->type != VXDL_FIELD_END && entry->type != VXDL_FIELD_ARRAY_END) {
    const VXDataDict& field = *entry++;
    int64_t elements = 0;
    switch (field.type) {
      case VXDL_FIELD_ARRAY_FIXED:
      case VXDL_FIELD_ARRAY_FIXED_PTR: elements = static_cast<uint16_t>(field.info); [[fallthrough]];
      case VXDL_FIELD_ARRAY_DYNAMIC:
      case VXDL_FIELD_ARRAY_DYNAMIC_PTR:
      case VXDL_FIELD_ARRAY_RESIZED_PTR:
        // The recursion is needed even when `elements` is 0, since it moves `entry` past the
        // nested fields. VXDL_FIELD_END is not stepped over, so an array left open ends the outer
        // levels too.
        fields += elements * CountListedFields(entry);
        if (entry->type == VXDL_FIELD_ARRAY_END) ++entry;
        break;
      case VXDL_FIELD_FILLER: break;
      case VXDL_FIELD_DIRECTIVE: ++fields; break;
      default: fields += DataDictEntryToDiskSize(&field) > 0;
    }
  }
  // The cap leaves room for the 1 that GetNumDataListFields adds, and keeps the products of nested
  // arrays within 64 bits.
  return std::min<int64_t>(fields, INT32_MAX - 1);
}

}  // namespace

int16_t DataDictEntryToDiskSize(const VXDataDict* entry) { return StoredWidthOf(*entry); }

char EnumSizes(int16_t kind, int16_t* diskSize, int16_t* memSize) {
  auto onDisk = static_cast<int16_t>(kind / kEnumKindBase);
  auto inMemory = static_cast<int16_t>(kind % kEnumKindBase);
  // One bad width replaces both, so a valid one is never paired with a default.
  if (!IsIntegerWidth(onDisk) || !IsIntegerWidth(inMemory)) {
    onDisk = kDefaultEnumDiskSize;
    inMemory = kDefaultEnumMemSize;
  }
  if (diskSize != nullptr) *diskSize = onDisk;
  if (memSize != nullptr) *memSize = inMemory;
  return onDisk == 1 ? 'B' : onDisk == 2 ? 'H' : 'L';
}

int32_t GetNumDataListFields(const VXDataDict* dict) {
  // The count starts at 1, which is also the answer for a null dictionary.
  return 1 + (dict != nullptr ? static_cast<int32_t>(CountListedFields(dict)) : 0);
}
