/*
 * Converts the fields whose memory form differs from their stored form, and reverses the byte
 * order of stored fields in place. StoreField and LoadField handle plain copies themselves and
 * come here for the other kinds. Bit fields go through separate functions, which work on the
 * container that several of them share.
 */
#include "records/buffers/field_conversion.h"

#include <string_view>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/pointer_checks.h"
#include "vxtools/core/bits.h"
#include "vxtools/records/imports/attribute_container.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/values/amount_keys.h"
#include "vxtools/values/date_type.h"

namespace {

// How old files say "no element" in a 2-byte record number.
constexpr int16_t kOldNoElement = 32002;

template <typename T>
T& ObjectAt(char* mem) {
  return *reinterpret_cast<T*>(mem);
}

// Keeps at most width - 1 characters and fills the rest with zeros, so the stored text is
// terminated and no old bytes remain. With a width of 8, "Harbour Inn" is stored as "Harbour" and
// one zero.
void StoreText(const Util::TString& text, char* disk, size_t width) {
  // Without this, width - 1 would wrap round to the largest size_t.
  if (width == 0) return;
  const size_t length = strnlen(text.c_str(), width - 1);
  std::memcpy(disk, text.c_str(), length);
  std::memset(disk + length, 0, width - length);
}

uint32_t LoadContainer(const FieldLayout& field, const char* disk) {
  uint32_t container = 0;
  // Containers narrower than four bytes leave the remaining bytes of the number at zero. The width
  // must not exceed four.
  std::memcpy(&container, disk, field.containerWidth);
  return container;
}

}  // namespace

void StoreConvertedField(const FieldLayout& field, char* mem, char* disk) {
  switch (field.kind) {
    // The two widths are independent: -2 held in four bytes can be stored in one, and the signed
    // load brings it back as -2.
    case FieldKind::kInteger: return StoreInteger(disk, field.diskWidth, LoadInteger(mem, field.memWidth));
    case FieldKind::kDate16: return StoreAs(disk, ObjectAt<DateType32>(mem).AsOldDateShortFormat());
    case FieldKind::kLegacyAmount: {
      BalTypeLegacy_6Bytes legacy;
      legacy.SetFromBal(ObjectAt<BalType>(mem));
      return StoreAs(disk, legacy);
    }
    case FieldKind::kText: return StoreText(ObjectAt<Util::TString>(mem), disk, field.diskWidth);
    case FieldKind::kListElement:
    case FieldKind::kShortListElement:
      // The stored width decides how much of the record number is kept, so a short element needs a
      // number that fits in 16 signed bits.
      return StoreInteger(disk, field.diskWidth, ObjectAt<CAbstractEdListElement>(mem).GetRecNum());
    case FieldKind::kAttributes: return StoreAs(disk, ObjectAt<CAttributeContainerBase>(mem).GetRecNum());
    default: return;
  }
}

void LoadConvertedField(const FieldLayout& field, char* mem, const char* disk) {
  switch (field.kind) {
    case FieldKind::kInteger: return StoreInteger(mem, field.memWidth, LoadInteger(disk, field.diskWidth));
    case FieldKind::kDate16: return ObjectAt<DateType32>(mem).Set(LoadAs<DateType16>(disk));
    case FieldKind::kLegacyAmount:
      return ObjectAt<BalType>(mem).SetFromLegacy6Bytes(LoadAs<BalTypeLegacy_6Bytes>(disk));
    case FieldKind::kText:
      // Text may fill the whole stored width without a terminator, so the search for one is
      // bounded.
      ObjectAt<Util::TString>(mem) = std::string_view(disk, strnlen(disk, field.diskWidth));
      return;
    case FieldKind::kListElement:
      return ObjectAt<CAbstractEdListElement>(mem).SetRecNumFromDisk(LoadAs<int32_t>(disk));
    case FieldKind::kShortListElement: {
      const auto recNum = LoadAs<int16_t>(disk);
      // The old marker is recognised in the 2-byte form alone; a 4-byte record number of 32002
      // passes through as it is.
      return ObjectAt<CAbstractEdListElement>(mem).SetRecNumFromDisk(recNum == kOldNoElement ? 0 : recNum);
    }
    case FieldKind::kAttributes:
      return ObjectAt<CAttributeContainerBase>(mem).SetRecNum(LoadAs<int32_t>(disk));
    default: return;
  }
}

// Works by stored widths, never by memory widths. Kinds that are not listed keep their bytes as
// they are.
void FlipField(const FieldLayout& field, char* disk) {
  switch (field.kind) {
    case FieldKind::kShort:
    case FieldKind::kLong:
    case FieldKind::kInteger:
    case FieldKind::kDate16:
    case FieldKind::kListElement:
    case FieldKind::kShortListElement:
    case FieldKind::kAttributes: SwapBytes(disk, static_cast<int16_t>(field.diskWidth)); break;
    // Only the first four bytes are a number to reverse, whatever the stored width is.
    case FieldKind::kDuration: SwapBytes(disk, sizeof(int32_t)); break;
    case FieldKind::kWideText:
      // An odd last byte stays put: with a width of 7, the units at 0, 2 and 4 are swapped and
      // byte 6 is left alone.
      for (int32_t unit = 0; unit + 1 < field.diskWidth; unit += 2) SwapBytes(disk + unit, 2);
      break;
    case FieldKind::kLegacyAmount: BalFlipPtrLegacy6Bytes(&ObjectAt<BalTypeLegacy_6Bytes>(disk)); break;
    case FieldKind::kAmount: BalFlipPtr(&ObjectAt<BalType>(disk)); break;
    default: break;
  }
}

void ClearUnsetField(char* mem, char* disk) {
  // Writing to read-only memory would fault, hence the probe before the store.
  if (!IsBadWritePtr(mem, sizeof(uint16_t))) StoreAs<uint16_t>(mem, 0);
  StoreAs<uint16_t>(disk, 0);
}

int16_t BitsInMemory(const FieldLayout& field, const char* mem) {
  // Read as unsigned, so that 200 stays 200; the signed load below would make it -56.
  if (field.type == VXDL_FIELD_BITS_UCHAR) return LoadAs<uint8_t>(mem);
  return static_cast<int16_t>(LoadInteger(mem, field.memWidth));
}

uint16_t LoadBits(const FieldLayout& field, const char* disk, int position) {
  return static_cast<uint16_t>(GetLongBitField(LoadContainer(field, disk), static_cast<uint8_t>(field.info),
                                               static_cast<int16_t>(position)));
}

void StoreBits(const FieldLayout& field, char* disk, int position, int16_t value) {
  // The container may already hold the bits of neighbouring fields, so it is read, changed and
  // written back. Its bytes must therefore have been set before the first field is stored.
  uint32_t container = LoadContainer(field, disk);
  SetLongBitField(&container, static_cast<uint8_t>(field.info), static_cast<int16_t>(position), value);
  std::memcpy(disk, &container, field.containerWidth);
}
