/*
 * Turns a dictionary into a flat array of list entries, closed by an entry with kDataListEnd. The
 * dictionary is first laid out as a tree of fields, and the builder then walks that tree depth
 * first, going through the fields of a fixed array once per element. An entry's address is the
 * base plus either the field's place in memory or the running total of stored widths.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "records/buffers/record_layout.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/records/buffers/compressed_buffer.h"

namespace {

constexpr int16_t kErrorBadFieldWidth = 315;
constexpr int16_t kDirectiveSize = 242;

char LetterOf(const FieldLayout& field) {
  const char letter = TraitsOf(field.type).letter;
  if (letter == kLetterOfEnumKind) return EnumSizes(field.info, nullptr, nullptr);
  if (letter != kLetterOfIntegerInfo) return letter;
  // An integer entry may carry 0, which gives 'L', or 2, which gives 'H'.
  if (field.info != 0 && field.info != 2)
    FatalErrorHandler(kModuleRecordBuffers, VX_HERE, kErrorBadFieldWidth, 0);
  return field.info == 0 ? 'L' : 'H';
}

class DataListBuilder {
 public:
  DataListBuilder(void* base, bool useDiskOffsets)
      : m_base(reinterpret_cast<uintptr_t>(base)), m_useDiskOffsets(useDiskOffsets) {}

  void AddLevel(const LevelLayout& fields, uintptr_t memOffset) {
    for (const FieldLayout& field : fields) {
      if (IsFixedArray(field.type)) {
        for (uintptr_t index = 0; index < static_cast<uint16_t>(field.info); ++index) {
          // A 2 by 3 array of 2-byte numbers gives six entries, at 0, 2, 4, 6, 8 and 10 from its
          // start.
          AddLevel(field.element, memOffset + field.offset + index * field.elementSize);
        }
      } else if (field.type == VXDL_FIELD_DIRECTIVE) {
        m_list.push_back({'X', {'\x08', 'D'}, kDirectiveSize, static_cast<uint8_t>(field.info), nullptr});
      } else if (const char letter = LetterOf(field); letter != kNoLetter) {
        const uintptr_t address = m_base + (m_useDiskOffsets ? m_diskOffset : memOffset + field.offset);
        m_list.push_back(
            {letter, {'N', 'N'}, static_cast<int16_t>(field.diskWidth), 0, reinterpret_cast<void*>(address)});
      }
      // Fields without a letter advance the total too, or the stored offsets of all later entries
      // would be too low.
      m_diskOffset += field.diskWidth;
    }
  }

  DataListField* Finish() {
    // Static, because the closing entry still points to it after the function has returned.
    static char noText[] = "";
    m_list.push_back({kDataListEnd, {kDataListEnd, 0}, 0, 0, noText});
    auto list = std::make_unique<DataListField[]>(m_list.size());
    std::ranges::copy(m_list, list.get());
    // Ownership passes to the caller, who must free the list with delete[].
    return list.release();
  }

 private:
  uintptr_t m_base;  // A number, since a null base is the way to ask for bare offsets.
  bool m_useDiskOffsets;
  uintptr_t m_diskOffset = 0;
  std::vector<DataListField> m_list;
};

}  // namespace

// A null dictionary gives a list that holds just the closing entry.
DataListField* CreateDATALISTFromDict(const VXDataDict* dict, void* base, bool useDiskOffsets) {
  DataListBuilder builder(base, useDiskOffsets);
  if (dict != nullptr) builder.AddLevel(RecordLayout(dict).fields, 0);
  return builder.Finish();
}
