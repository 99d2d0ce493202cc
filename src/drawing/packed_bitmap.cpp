#include "vxtools/drawing/packed_bitmap.h"

#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/objects.h"
#include "vxplatform/module.h"

namespace {

struct PackedBitmapHeader {
  BITMAPINFOHEADER info;
  RGBQUAD unusedColors[2];
  uint32_t packedLength;
};
static_assert(sizeof(PackedBitmapHeader) == 52);

// Nothing unless the data come to exactly `size` bytes.
std::optional<std::vector<BYTE>> Unpack(std::span<const BYTE> packed, uint64_t size) {
  std::vector<BYTE> bytes;
  for (size_t i = 0; i < packed.size();) {
    const BYTE value = packed[i++];
    const bool isRun = value == 0x00 || value == 0xFF;
    if (isRun && i == packed.size()) return {};
    const size_t count = isRun ? packed[i++] : 1;
    if (bytes.size() + count > size) return {};
    bytes.insert(bytes.end(), count, value);
  }
  if (bytes.size() != size) return {};
  return bytes;
}

}  // namespace

HBITMAP GDrawLoadCompressedMonochromeBitmap(HINSTANCE module, const char* name) {
  const std::span<const BYTE> resource = Platform::FindResource(module, name, MAKEINTRESOURCEA(RT_BITMAP));
  PackedBitmapHeader header;
  if (resource.size() < sizeof header) return nullptr;
  std::memcpy(&header, resource.data(), sizeof header);

  const BITMAPINFOHEADER& info = header.info;
  if (info.biWidth < 1 || info.biHeight < 1 || info.biPlanes != 1 || info.biBitCount != 1) return nullptr;
  if (header.packedLength > resource.size() - sizeof header) return nullptr;

  const uint64_t rowBytes = (static_cast<uint64_t>(info.biWidth) + 31) / 32 * 4;
  const auto rows = Unpack(resource.subspan(sizeof header, header.packedLength), rowBytes * info.biHeight);
  if (!rows) return nullptr;
  const BITMAP description = {.bmWidth = info.biWidth,
                              .bmHeight = info.biHeight,
                              .bmWidthBytes = static_cast<LONG>(rowBytes),
                              .bmPlanes = 1,
                              .bmBitsPixel = 1,
                              .bmBits = rows->data()};
  return CreateBitmapIndirect(&description);
}
