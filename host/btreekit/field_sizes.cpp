// The stored widths of fields. Company files depend on every number here.

#include <algorithm>

#include "vxtools/records/imports/field_dictionary.h"

namespace {

constexpr int16_t kDefaultEnumDiskSize = 2;
constexpr int16_t kDefaultEnumMemSize = 4;

constexpr bool IsIntegerWidth(int width) { return width == 1 || width == 2 || width == 4; }

int16_t Length(int32_t bytes) { return static_cast<int16_t>(std::clamp<int32_t>(bytes, 0, INT16_MAX)); }

// Leaves `entry` on the one that closes the level. The elements of dynamic arrays are not listed.
int64_t CountListedFields(const VXDataDict*& entry) {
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
        fields += elements * CountListedFields(entry);
        if (entry->type == VXDL_FIELD_ARRAY_END) ++entry;
        break;
      case VXDL_FIELD_FILLER: break;
      case VXDL_FIELD_DIRECTIVE: ++fields; break;
      default: fields += DataDictEntryToDiskSize(&field) > 0;
    }
  }
  return std::min<int64_t>(fields, INT32_MAX - 1);
}

}  // namespace

int16_t DataDictEntryToDiskSize(const VXDataDict* entry) {
  const auto info = static_cast<int16_t>(entry->info);
  switch (entry->type) {
    case VXDL_FIELD_STRING:
    case VXDL_FIELD_CHARS:
    case VXDL_FIELD_NOTE:
    case VXDL_FIELD_BYTES:
    case VXDL_FIELD_TSTRING:
    case VXDL_FIELD_RETIRED:
    case VXDL_FIELD_FILLER: return Length(info);
    case VXDL_FIELD_WIDE_STRING: return Length(info * 2);

    case VXDL_FIELD_BYTE:
    case VXDL_FIELD_BOOLEAN: return 1;
    case VXDL_FIELD_SHORT:
    case VXDL_FIELD_USHORT:
    case VXDL_FIELD_SHORT_ID:
    case VXDL_FIELD_SHORT_CODE:
    case VXDL_FIELD_DATE16:
    case VXDL_FIELD_SHORT_LIST_ELEMENT: return 2;
    case VXDL_FIELD_LONG:
    case VXDL_FIELD_ULONG:
    case VXDL_FIELD_FLOAT:
    case VXDL_FIELD_MOD_TIME:
    case VXDL_FIELD_DATE32:
    case VXDL_FIELD_LIST_ELEMENT:
    case VXDL_FIELD_ATTRIBUTES: return 4;
    case VXDL_FIELD_DURATION: return 5;
    case VXDL_FIELD_LEGACY_AMOUNT: return 6;
    case VXDL_FIELD_AMOUNT: return 9;

    case VXDL_FIELD_INT:
    case VXDL_FIELD_BITS_END: return info == 2 ? 2 : 4;
    case VXDL_FIELD_ENUM: {
      int16_t diskSize = 0;
      EnumSizes(info, &diskSize, nullptr);
      return diskSize;
    }

    default: return 0;
  }
}

char EnumSizes(int16_t kind, int16_t* diskSize, int16_t* memSize) {
  auto onDisk = static_cast<int16_t>(kind / kEnumKindBase);
  auto inMemory = static_cast<int16_t>(kind % kEnumKindBase);
  if (!IsIntegerWidth(onDisk) || !IsIntegerWidth(inMemory)) {
    onDisk = kDefaultEnumDiskSize;
    inMemory = kDefaultEnumMemSize;
  }
  if (diskSize != nullptr) *diskSize = onDisk;
  if (memSize != nullptr) *memSize = inMemory;
  return onDisk == 1 ? 'B' : onDisk == 2 ? 'H' : 'L';
}

int32_t GetNumDataListFields(const VXDataDict* dict) {
  return 1 + (dict != nullptr ? static_cast<int32_t>(CountListedFields(dict)) : 0);
}
