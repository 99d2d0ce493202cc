#include <algorithm>
#include <memory>
#include <vector>

#include "records/buffers/record_layout.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/records/buffers/compressed_buffer.h"

namespace {

constexpr int16_t kErrorBadFieldWidth = 315;
constexpr char kNotListed = 0;
constexpr int16_t kDirectiveSize = 242;

char LetterOfInteger(int16_t info) {
  if (info != 0 && info != 2) FatalErrorHandler(kModuleRecordBuffers, VX_HERE, kErrorBadFieldWidth, 0);
  return info == 0 ? 'L' : 'H';
}

char LetterOf(const FieldLayout& field) {
  switch (field.type) {
    case VXDL_FIELD_STRING:
    case VXDL_FIELD_CHARS:
    case VXDL_FIELD_TSTRING:
    case VXDL_FIELD_NOTE: return 'S';
    case VXDL_FIELD_SHORT:
    case VXDL_FIELD_DATE16:
    case VXDL_FIELD_SHORT_ID:
    case VXDL_FIELD_SHORT_LIST_ELEMENT:
    case VXDL_FIELD_SHORT_CODE: return 'H';
    case VXDL_FIELD_USHORT: return 'U';
    case VXDL_FIELD_LONG:
    case VXDL_FIELD_ULONG:
    case VXDL_FIELD_DATE32:
    case VXDL_FIELD_MOD_TIME:
    case VXDL_FIELD_LIST_ELEMENT:
    case VXDL_FIELD_ATTRIBUTES: return 'L';
    case VXDL_FIELD_FLOAT: return 'F';
    case VXDL_FIELD_LEGACY_AMOUNT:
    case VXDL_FIELD_DURATION: return 'M';
    case VXDL_FIELD_AMOUNT: return 'Z';
    case VXDL_FIELD_INT:
    case VXDL_FIELD_BITS_END: return LetterOfInteger(field.info);
    case VXDL_FIELD_ENUM: return EnumSizes(field.info, nullptr, nullptr);
    case VXDL_FIELD_BYTES:
    case VXDL_FIELD_RETIRED:
    case VXDL_FIELD_WIDE_STRING:
    case VXDL_FIELD_BYTE:
    case VXDL_FIELD_BOOLEAN: return 'B';
    default: return kNotListed;
  }
}

class DataListBuilder {
 public:
  DataListBuilder(void* base, bool useDiskOffsets)
      : m_base(reinterpret_cast<uintptr_t>(base)), m_useDiskOffsets(useDiskOffsets) {}

  void AddLevel(const LevelLayout& fields, uintptr_t memOffset) {
    for (const FieldLayout& field : fields) {
      if (IsFixedArray(field.type)) {
        for (uintptr_t index = 0; index < static_cast<uint16_t>(field.info); ++index) {
          AddLevel(field.element, memOffset + field.offset + index * field.elementSize);
        }
      } else if (field.type == VXDL_FIELD_DIRECTIVE) {
        m_list.push_back({'X', {'\x08', 'D'}, kDirectiveSize, static_cast<uint8_t>(field.info), nullptr});
      } else if (const char letter = LetterOf(field); letter != kNotListed) {
        const uintptr_t address = m_base + (m_useDiskOffsets ? m_diskOffset : memOffset + field.offset);
        m_list.push_back(
            {letter, {'N', 'N'}, static_cast<int16_t>(field.diskWidth), 0, reinterpret_cast<void*>(address)});
      }
      m_diskOffset += field.diskWidth;
    }
  }

  DataListField* Finish() {
    static char noText[] = "";
    m_list.push_back({kDataListEnd, {kDataListEnd, 0}, 0, 0, noText});
    auto list = std::make_unique<DataListField[]>(m_list.size());
    std::ranges::copy(m_list, list.get());
    return list.release();
  }

 private:
  uintptr_t m_base;  // A number, since a null base is the way to ask for bare offsets.
  bool m_useDiskOffsets;
  uintptr_t m_diskOffset = 0;
  std::vector<DataListField> m_list;
};

}  // namespace

DataListField* CreateDATALISTFromDict(const VXDataDict* dict, void* base, bool useDiskOffsets) {
  DataListBuilder builder(base, useDiskOffsets);
  if (dict != nullptr) builder.AddLevel(RecordLayout(dict).fields, 0);
  return builder.Finish();
}
