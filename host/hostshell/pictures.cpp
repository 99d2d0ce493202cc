/*
 * Makes the module's pictures in memory and adds them as resources: an icon for each check mark,
 * drawn from a sheet of text, and one bitmap that carries a colour table. The bytes follow the
 * layout of Windows icon and bitmap resources: a header, then colours, then pixels.
 */
#include "hostshell/pictures.h"

#include <string>

#include "vxplatform/graphics/images.h"
#include "vxplatform/module.h"

namespace Hostshell {
namespace {

// An icon below has the same number. They do not clash, because resources are told apart by type
// as well.
constexpr int kPaletteBitmap = 1054;

constexpr int kIconSide = 32;
constexpr int kMarkSide = 12;

// RGBQUAD stores blue first, so the order is turned round here.
constexpr RGBQUAD Rgb(int red, int green, int blue) { return {BYTE(blue), BYTE(green), BYTE(red), 0}; }

// The check marks, in the order of the sheet below. Each fills the top left corner of its icon.
constexpr struct {
  int id;
  RGBQUAD color;
} kMarks[] = {
    {1015, Rgb(0x2B, 0x7A, 0x1E)}, {1016, Rgb(0, 0, 0)},          {1018, Rgb(0xC0, 0x20, 0x20)},
    {1019, Rgb(0x2F, 0x6D, 0xB0)}, {1037, Rgb(0xD0, 0x8C, 0x00)}, {1040, Rgb(0, 0, 0)},
    {1054, Rgb(0x17, 0x3A, 0x63)}, {1063, Rgb(0x80, 0x60, 0x10)}, {1135, Rgb(0, 0, 0)},
    {1136, Rgb(0, 0, 0)},
};

// clang-format off
constexpr size_t kMarksAcross = 5;
// Five marks stand side by side, each 12 wide with a blank between them, so a mark starts every 13
// columns and every 12 rows. Mark 7 begins at row 12, column 26. A new mark must take the same
// place here as in kMarks.
constexpr const char* kMarkSheet[] = {
    "............ ............ ............ ............ .......##...",
    "..........## .....##..... .##......##. .....##..... ......##....",
    ".........### .##..##..##. .###....###. ....####.... .....###....",
    "........###. ..########.. ..###..###.. ...######... ....###.....",
    ".......###.. ...######... ...######... ..########.. ...###......",
    "##....###... ....####.... ....####.... .##########. ..########..",
    "###..###.... ...######... ....####.... .##########. ..########..",
    ".######..... ..########.. ...######... ..########.. ......###...",
    "..####...... .##..##..##. ..###..###.. ...######... .....###....",
    "...##....... .....##..... .###....###. ....####.... ....###.....",
    "............ ............ .##......##. .....##..... ....##......",
    "............ ............ ............ ............ ...##.......",
    "............ ....####.... ....####.... ............ ............",
    "............ ..##....##.. ...##..##... ............ ............",
    "............ .#...#....#. ...#....#... .....##..... ............",
    "....####.... .#...#....#. ...#....#... .....##..... ............",
    "...######... #....#.....# ...#....#... .....##..... ............",
    "...######... #....#.....# .##########. ..########.. ..########..",
    "...######... #....####..# .##########. ..########.. ..########..",
    "...######... #..........# .####..####. .....##..... ............",
    "....####.... .#........#. .####..####. .....##..... ............",
    "............ .#........#. .##########. .....##..... ............",
    "............ ..##....##.. .##########. ............ ............",
    "............ ....####.... ............ ............ ............",
};
// clang-format on

template <class Record>
void Append(std::string& bytes, const Record& record) {
  // Copies the bytes as they lie in memory, so it suits only plain structs without pointers.
  bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

BITMAPINFOHEADER TopDownHeader(int width, int height, WORD bitsPerPixel, DWORD colors) {
  // A negative height means that the rows run from top to bottom, as they do in the sheet.
  return {.biSize = sizeof(BITMAPINFOHEADER),
          .biWidth = width,
          .biHeight = -height,
          .biPlanes = 1,
          .biBitCount = bitsPerPixel,
          .biClrUsed = colors};
}

// One colour all over, and a mask that lets it show only where the mark is.
std::string MarkIcon(size_t mark) {
  // 32 pixels at one bit each make 4 bytes, which already meets the four-byte alignment of bitmap
  // rows.
  constexpr size_t kRowBytes = kIconSide / 8;
  // A set mask bit leaves the background as it is, so the icon starts out fully transparent.
  std::string mask(kIconSide * kRowBytes, '\xFF');
  for (size_t y = 0; y < kMarkSide; ++y) {
    for (size_t x = 0; x < kMarkSide; ++x) {
      // The leftmost pixel is the highest bit: x = 10 falls in byte 1 with 0x80 >> 2 = 0x20. As
      // all bits start set, the XOR clears it and the mark shows there.
      if (kMarkSheet[mark / kMarksAcross * kMarkSide + y][mark % kMarksAcross * (kMarkSide + 1) + x] == '#')
        mask[y * kRowBytes + x / 8] ^= static_cast<char>(0x80 >> x % 8);
    }
  }

  std::string icon;
  // The height of an icon counts the image and the mask together, hence 64 for 32 rows.
  Append(icon, TopDownHeader(kIconSide, 2 * kIconSide, 1, 1));
  Append(icon, kMarks[mark].color);
  // The image is all zeros, so each pixel uses colour 0; the mask follows it with the same size of
  // 128 bytes.
  return icon.append(mask.size(), '\0') + mask;
}

// A single pixel, for the sake of its colour table: six shades of each channel.
std::string PaletteBitmap() {
  // This gives 216 colours, with steps of 255 / 5 = 51 from 0 to 255.
  constexpr int kShades = 6, kColors = kShades * kShades * kShades, kStep = 0xFF / (kShades - 1);
  std::string bitmap;
  Append(bitmap, TopDownHeader(1, 1, 8, kColors));
  // Red changes slowest and blue fastest: colour 100 has the shades 2, 4 and 4, which is 102, 204,
  // 204.
  for (int i = 0; i < kColors; ++i)
    Append(bitmap, Rgb(i / kShades / kShades * kStep, i / kShades % kShades * kStep, i % kShades * kStep));
  // The one pixel takes a byte, padded to the four bytes of a row.
  Append(bitmap, DWORD{0});
  return bitmap;
}

}  // namespace

void AddPictures(HINSTANCE module) {
  for (size_t mark = 0; mark < std::size(kMarks); ++mark)
    Platform::AddResource(module, MAKEINTRESOURCEA(kMarks[mark].id), MAKEINTRESOURCEA(RT_ICON),
                          MarkIcon(mark));
  Platform::AddResource(module, MAKEINTRESOURCEA(kPaletteBitmap), MAKEINTRESOURCEA(RT_BITMAP),
                        PaletteBitmap());
}

}  // namespace Hostshell
