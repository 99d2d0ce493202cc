/*
 * Parses a flat dictionary into a tree of fields, where the entries of an array become a nested
 * level. While a level is built, dynamic arrays are linked to their counts, and once it is
 * complete they get their room. The RecordLayout constructor then derives facts about the whole
 * record from the finished tree, among them a plan for copying a simple record in runs of bytes.
 * That plan is skipped when an array is faulty.
 */
#include "records/buffers/record_layout.h"

#include <algorithm>
#include <utility>

#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/buffers/field_traits.h"

namespace {

int32_t MemoryWidthOf(const VXDataDict& entry, int32_t diskWidth) {
  const FieldWidth width = TraitsOf(entry.type).memory;
  switch (width.rule) {
    case WidthRule::kStored: return diskWidth;
    case WidthRule::kEnumKind: {
      int16_t memWidth = 0;
      EnumSizes(InfoOf(entry), nullptr, &memWidth);
      return memWidth;
    }
    default: return width.bytes;
  }
}

// The container may stand beyond the end of an array whose elements are the bit fields.
uint8_t ContainerWidth(const VXDataDict* bitField) {
  for (const VXDataDict* entry = bitField; entry->type != VXDL_FIELD_END; ++entry) {
    if (entry->type == VXDL_FIELD_BITS_END) return static_cast<uint8_t>(DataDictEntryToDiskSize(entry));
  }
  return 0;
}

FieldLayout LayOutField(const VXDataDict& entry) {
  // A negative size counts as 0, so stored offsets never run backwards.
  const int32_t diskWidth = std::max<int32_t>(DataDictEntryToDiskSize(&entry), 0);
  const FieldKind kind = TraitsOf(entry.type).kind;
  const bool isBitField = kind == FieldKind::kBits || kind == FieldKind::kUnusedBits;
  return {.type = entry.type,
          .kind = kind,
          .containerWidth = isBitField ? ContainerWidth(&entry) : uint8_t{0},
          .info = InfoOf(entry),
          .offset = entry.offset,
          .diskWidth = diskWidth,
          .memWidth = MemoryWidthOf(entry, diskWidth)};
}

bool HasMemory(const FieldLayout& field) {
  // Relies on the order of FieldKind: kinds declared before kPadding have memory, so the position
  // of a new kind in the enum matters.
  return field.kind < FieldKind::kPadding || field.kind == FieldKind::kBits ||
         field.kind == FieldKind::kArray;
}

bool CanStoreCount(const FieldLayout& field) {
  using enum FieldKind;
  return field.kind == kShort || field.kind == kLong || field.kind == kInteger || field.kind == kBits ||
         (field.kind == kBytes && field.diskWidth == 1);
}

// The dictionary does not say how many elements a dynamic array within the structure can hold, but they
// cannot reach further than the next thing that it knows of.
void FindRoomOfArrays(LevelLayout& level, int32_t levelSize) {
  for (FieldLayout& array : level) {
    // Arrays behind a pointer have their elements outside the structure, so its layout says
    // nothing about their room.
    if (array.type != VXDL_FIELD_ARRAY_DYNAMIC) continue;
    // The outermost level passes 0 as its size and so starts without a limit.
    int32_t limit = levelSize > array.offset ? levelSize : INT32_MAX;
    for (const FieldLayout& other : level) {
      if (HasMemory(other) && other.offset > array.offset) limit = std::min<int32_t>(limit, other.offset);
      // For a dynamic array, info is the offset of its count, which bounds the room too. An array
      // at 100 with the next known offset at 112 has 12 bytes.
      if (IsDynamicArray(other.type) && other.info > array.offset)
        limit = std::min<int32_t>(limit, other.info);
    }
    array.room = limit - array.offset;
  }
}

void LinkToCount(FieldLayout& array, LevelLayout& earlier, RecordLayout& record) {
  // The array itself is not yet in `earlier`, and a count that follows its array is not found,
  // which leaves the array without a link.
  const auto count = std::ranges::find_if(
      earlier, [&](const FieldLayout& field) { return field.offset == array.info && CanStoreCount(field); });
  if (count == earlier.end()) return;
  // Arrays that name the same count share one slot.
  if (count->countSlot == kNoCountSlot) count->countSlot = record.countSlots++;
  array.countSlot = count->countSlot;
}

// Leaves `entry` on the one that closes the level.
LevelLayout LayOutLevel(const VXDataDict*& entry, RecordLayout& record) {
  LevelLayout level;
  DataDictResizer resizer = nullptr;
  while (entry->type != VXDL_FIELD_END && entry->type != VXDL_FIELD_ARRAY_END) {
    // Here info holds a function, kept until the next array of this level takes it.
    if (entry->type == VXDL_FIELD_ARRAY_RESIZER) resizer = reinterpret_cast<DataDictResizer>(entry->info);
    FieldLayout field = LayOutField(*entry++);
    if (field.kind == FieldKind::kArray) {
      // Cleared as it is taken, so that a later array does not inherit it.
      field.resizer = std::exchange(resizer, nullptr);
      field.element = LayOutLevel(entry, record);
      // The nested call stops on the closing entry, which is read for the element size and then
      // stepped over. If the dictionary ends first, the size is still 0 and the array counts as
      // faulty.
      if (entry->type == VXDL_FIELD_ARRAY_END) field.elementSize = static_cast<uint16_t>(InfoOf(*entry++));
      record.hasFaultyArray |= field.elementSize == 0;
    }
    if (IsDynamicArray(field.type)) {
      record.isDynamic = true;
      LinkToCount(field, level, record);
    }
    level.push_back(std::move(field));
  }
  // The closing entry has not been consumed yet, so the size of this level's element can still be
  // read from it.
  FindRoomOfArrays(level, entry->type == VXDL_FIELD_ARRAY_END ? static_cast<uint16_t>(InfoOf(*entry)) : 0);
  return level;
}

bool AnnouncesChanges(const LevelLayout& level) {
  using enum FieldKind;
  return std::ranges::any_of(level, [](const FieldLayout& field) {
    // Looks into nested levels as well, so one such field deep inside an array is enough.
    return field.kind == kListElement || field.kind == kShortListElement || field.kind == kAttributes ||
           field.resizer != nullptr || AnnouncesChanges(field.element);
  });
}

// The bytes of a field that a read copies unchanged, or nothing when it converts them.
std::optional<int32_t> CopiedWidth(const FieldLayout& field) {
  using enum FieldKind;
  switch (field.kind) {
    // The copy of a short always moves two bytes, so another stored width rules out a plain copy.
    case kShort: return field.diskWidth == sizeof(int16_t) ? std::optional(field.diskWidth) : std::nullopt;
    case kLong: return field.diskWidth == sizeof(int32_t) ? std::optional(field.diskWidth) : std::nullopt;
    case kBytes:
    case kWideText:
    case kAmount:
    case kDuration: return field.diskWidth;
    case kPadding:
    // Zero differs from nothing: these take up stored room without being copied, while nothing
    // rules out the plan for the whole record.
    case kIgnored: return 0;
    default: return std::nullopt;
  }
}

bool AnyShareMemory(std::vector<std::pair<int32_t, int32_t>> ranges) {
  // Once sorted by start, any overlap shows up between neighbours. The ends are exclusive: 0 to 4
  // and 4 to 8 do not overlap, 0 to 4 and 2 to 6 do.
  std::ranges::sort(ranges);
  return std::ranges::adjacent_find(ranges, [](const auto& first, const auto& second) {
           return first.second > second.first;
         }) != ranges.end();
}

std::optional<PlainRecord> PlanPlainRecord(const LevelLayout& level) {
  PlainRecord plan;
  std::vector<std::pair<int32_t, int32_t>> copied;
  for (const FieldLayout& field : level) {
    const std::optional<int32_t> width = CopiedWidth(field);
    if (!width) return std::nullopt;
    const int32_t disk = plan.storedSize;
    // Advanced before the skip below, so that padding still moves the fields after it.
    plan.storedSize += field.diskWidth;
    // No record is longer, which keeps the runs' numbers small.
    if (plan.storedSize > MAX_CI_RECORD_SIZE) return std::nullopt;
    if (*width == 0) continue;

    plan.memNeeded = std::max(plan.memNeeded, field.offset + field.memWidth);
    copied.emplace_back(field.offset, field.offset + *width);
    // StoreField treats kNeverSet in a short specially, which a copy of whole runs cannot do, so
    // the places of shorts are listed apart.
    if (field.kind == FieldKind::kShort) plan.shorts.push_back({static_cast<uint16_t>(disk), field.offset});
    CopiedRun* last = plan.runs.empty() ? nullptr : &plan.runs.back();
    // A run grows only if the field follows on both sides. Two stored bytes from offset 0 and four
    // from offset 2 make one run of 6; with the second field at offset 4 there are two runs.
    if (last && last->disk + last->size == disk && last->mem + last->size == field.offset) {
      last->size = static_cast<uint16_t>(last->size + *width);
    } else {
      plan.runs.push_back({static_cast<uint16_t>(disk), field.offset, static_cast<uint16_t>(*width)});
    }
  }
  // Overlapping fields rule out writing by this plan, but the plan itself is still returned.
  plan.canWrite = !AnyShareMemory(std::move(copied));
  return plan;
}

}  // namespace

RecordLayout::RecordLayout(const VXDataDict* first) : end(first) {
  // `end` is passed by reference and moves along to the entry where the outermost level stops.
  fields = LayOutLevel(end, *this);
  // An ARRAY_END that no array opened also stops the outermost level, and is caught here.
  hasFaultyArray |= end->type != VXDL_FIELD_END;
  announcesChanges = AnnouncesChanges(fields);
  if (!hasFaultyArray) plain = PlanPlainRecord(fields);

  // Searches the outermost level alone and takes the first match.
  const auto modTime = std::ranges::find(fields, VXDL_FIELD_MOD_TIME, &FieldLayout::type);
  if (modTime != fields.end()) modTimeOffset = modTime->offset;
}
