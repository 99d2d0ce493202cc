/*
 * Checks the drawing of icons, disabled pictures and text, transparent bitmaps, copied backgrounds
 * and drop shadows. Pictures are written as Sketch rows with one character to a pixel, drawn on a
 * Canvas and read back for comparison. ScarceObjects makes the system run short of graphics
 * objects, to show what each call does then. Whatever handle a test receives it also deletes,
 * since the fixture counts the objects left at the end.
 */
#include <memory>

#include "drawing/drawing_fixture.h"
#include "vxtools/drawing/icon_shadow.h"

namespace {

using ImageTest = DrawingTest;

// The icon is drawn one column in from the left, so column 1 of the picture lands in column 2 of
// the result. Spaces let the background through.
Sketch IconOn(const Sketch& background, const Sketch& picture) {
  Canvas canvas(background);
  const HICON icon = IconOf(picture);
  EXPECT_TRUE(canvas.DrawIcon(1, 0, icon));
  DestroyIcon(icon);
  return canvas.Look();
}

TEST_F(ImageTest, AGrayIconOnADarkWindowGetsAWhiteBox) {
  const Sketch dark(5, "######");
  const Sketch gray = {"", " oo", "", "", " r"};
  const Sketch unboxed = {"######", "##oo##", "######", "######", "##r###"};
  EXPECT_EQ(IconOn(dark, gray), unboxed);

  Platform::SetSystemColor(COLOR_WINDOW, RGB(31, 0, 31));
  // The new window colour takes effect only through this update.
  ColorMgrUpdateColors();
  // The box reaches one pixel beyond the gray run on every side: the run fills columns 2 and 3 of
  // row 1, the box columns 1 to 4 of rows 0 to 2.
  const Sketch boxed = {"#....#", "#.oo.#", "#....#", "######", "##r###"};
  EXPECT_EQ(IconOn(dark, gray), boxed) << "only the first run of rows counts";
  // A red pixel in the run, or a green background instead of a black one, is enough to do without
  // the box.
  EXPECT_EQ(IconOn(dark, {"", " or"})[1], "##or##");
  EXPECT_EQ(IconOn(Sketch(5, "gggggg"), gray)[1], "ggoogg");

  GDrawDevTermMod();
  Platform::SetSystemColor(COLOR_WINDOW, kWhite);
  ColorMgrUpdateColors();
  EXPECT_EQ(IconOn(dark, gray), boxed) << "nothing listens any more";
}

TEST_F(ImageTest, DisabledPicturesAreEmbossed) {
  Platform::SetSystemColor(COLOR_GRAYTEXT, kGreen);  // Which stands for grey.
  const RECT rect = {1, 0, 5, 3};
  Canvas canvas(Sketch(4, "bbbbbb"));
  canvas.SetFG(CMGR_RED);
  canvas.SetBK(CMGR_RED);
  const HICON icon = IconOf({"r#", "g."});
  canvas.DrawIconGray(2, 0, &rect, icon);
  DestroyIcon(icon);
  // Each pixel but the white one turns grey and casts a white copy one to the right and one down:
  // the pixel at (3, 0) gives the white one at (4, 1).
  EXPECT_EQ(canvas.Look(), (Sketch{"bboobb", "bbo..b", "bbb.bb", "bbbbbb"}));
  // The text and background colours end as black and white, not as the red set above, but the red
  // brush is selected again.
  EXPECT_EQ(GetTextColor(canvas), kBlack);
  EXPECT_EQ(GetBkColor(canvas), kWhite);
  EXPECT_EQ(GetCurrentObject(canvas, OBJ_BRUSH), GetVeskBrush(false, CMGR_RED));

  // Grey text in the colour of a button face would vanish there, so the button shadow, here red,
  // takes its place.
  Platform::SetSystemColor(COLOR_GRAYTEXT, GetSysColor(COLOR_BTNFACE));
  Platform::SetSystemColor(COLOR_BTNSHADOW, kRed);
  Canvas second(Sketch(3, "bbbb"));
  const HBITMAP bitmap = BitmapOf({"#g", "gg"});
  second.DrawBitmapGray(1, 0, &rect, bitmap);
  DeleteObject(bitmap);
  EXPECT_EQ(second.Look(), (Sketch{"brbb", "bb.b", "bbbb"}));
}

TEST_F(ImageTest, DisabledTextIsSharp) {
  Platform::SetSystemColor(COLOR_GRAYTEXT, kGray);
  const RECT rect = {0, 0, 40, 20};
  Canvas narrow(Sketch(20, std::string(40, 'b'))), wide(Sketch(20, std::string(40, 'b')));
  EXPECT_EQ(narrow.DrawTextGray("Void", -1, &rect, 0), narrow.FontHeight());
  wide.DrawTextGrayW(L"Void", -1, &rect, 0);
  EXPECT_EQ(narrow.Look(), wide.Look());
  EXPECT_THAT(narrow.Pixels(), testing::IsSupersetOf({kGray, kWhite}));
  // No mixed tones may occur, which is what tells sharp text from smoothed text.
  EXPECT_THAT(narrow.Pixels(), testing::Each(testing::AnyOf(kGray, kWhite, kBlue)));

  // One more object is not enough for the drawing, and the height returned is then 0.
  const ScarceObjects scarce(1);
  EXPECT_EQ(narrow.DrawTextGray("Void", -1, &rect, 0), 0);
}

TEST_F(ImageTest, ATransparentBitmapKeepsItsMaskForTheNextTime) {
  const Sketch picture = {"gr.", "#gg"};
  std::string dib = PackedDibOf(picture);
  const HBITMAP bitmap = BitmapOf(picture);
  for (const bool isDib : {false, true}) {
    // The same parameter carries either a bitmap handle or the address of a packed bitmap; isDib
    // tells which.
    const HBITMAP handle = isDib ? reinterpret_cast<HBITMAP>(dib.data()) : bitmap;
    Canvas canvas(Sketch(2, "bbbbbb"));
    canvas.SetFG(CMGR_RED);
    canvas.SetBK(CMGR_BLUE);
    // This value asks the call to make a mask and hand it over. The second call must use it again,
    // and the caller deletes it.
    HBITMAP mask = kMaskNotMade;
    canvas.DrawTransparentBitmap(handle, &mask, 0, 0, isDib, nullptr);
    const HBITMAP made = mask;
    const RECT part = {1, 0, 3, 2};
    canvas.DrawTransparentBitmap(handle, &mask, 4, 0, isDib, &part);
    EXPECT_EQ(mask, made);
    EXPECT_EQ(canvas.Look(), (Sketch{"br.br.", "#bbbbb"}));
    EXPECT_EQ(std::pair(GetTextColor(canvas), GetBkColor(canvas)), std::pair(kRed, kBlue));
    EXPECT_TRUE(DeleteObject(mask));
  }

  Canvas canvas(Sketch(2, "bbb"));
  canvas.SetFG(CMGR_RED);
  HBITMAP mask = kMaskNotMade;
  {
    // The limit ends with this block, so later calls can make objects again.
    const ScarceObjects scarce(1);
    canvas.DrawTransparentBitmap(bitmap, &mask, 0, 0, false, nullptr);
  }
  EXPECT_EQ(canvas.Look(), picture) << "without a mask it is opaque";
  EXPECT_EQ(canvas.GetFG(), CMGR_RED);
  EXPECT_EQ(mask, kMaskNotMade);

  // Null is not a request for a mask; it trips the check on *phMask.
  mask = nullptr;
  canvas.DrawTransparentBitmap(bitmap, &mask, 0, 0, false, nullptr);
  EXPECT_TRUE(log.HasFailedCheck("*phMask"));
  DeleteObject(bitmap);
}

TEST_F(ImageTest, BitmapsAreSavedResizedAndDrawnAsFarAsTheyFit) {
  Canvas canvas({".rg...", "......", "......"});
  // The target is 3 wide and 8 high, but the resized bitmap is 4 by 1: it is cut to "rrg", not
  // scaled. The empty place still receives the whole packed bitmap, as only its corner counts.
  const RECT source = {1, 0, 3, 1}, target = {0, 1, 3, 9}, place = {5, 0, 5, 0};
  const HBITMAP saved = canvas.SaveBackground(&source);
  const Point twice = {4, 1};
  const HBITMAP resized = canvas.ResizeBitmap(saved, &twice, COLORONCOLOR);
  Point size;
  canvas.GetBitmapSize(resized, &size);
  EXPECT_EQ(size, twice);
  canvas.DrawBitmap(resized, &target);
  canvas.DrawDIBitmap(PackedDibOf({"b", "#"}).data(), nullptr, &place);
  EXPECT_EQ(canvas.Look(), (Sketch{".rg..b", "rrg..#", "......"}));
  DeleteObject(saved);
  DeleteObject(resized);

  const ScarceObjects scarce(1);
  EXPECT_EQ(canvas.SaveBackground(&source), nullptr);
}

TEST_F(ImageTest, AShadowIsTheBlurredShapeOfItsIcon) {
  const HICON icon = Platform::CreateIcon(16, 16, std::vector<uint32_t>(256, 0x01FF0000));
  const std::unique_ptr<Gdiplus::Bitmap> shadow(CreateShadow(icon, 4));
  // The blur adds its size on both sides: 16 + 2 * 4 = 24.
  ASSERT_EQ(shadow->GetWidth(), 24);
  const auto at = [&](int x, int y) {
    Gdiplus::Color color;
    shadow->GetPixel(x, y, &color);
    return color.GetA();
  };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_NEAR(at(12, 12), 172, 1);
  // 6.3117 is the sum of exp(-(i / 4)^2) for i from -4 to 4, and the outermost column gets only
  // the last of these weights. In the corner it applies twice, which leaves about 0.6 and is cut
  // to 0.
  EXPECT_EQ(at(0, 12), 10);  // 172 * exp(-1) / 6.3117
  EXPECT_EQ(at(12, 23), 10);
  EXPECT_EQ(CreateShadow(icon, 0), nullptr);

  Canvas canvas(30, 30);
  canvas.SetFG(CMGR_RED);
  EXPECT_FALSE(canvas.DrawDropShadow(-1, 0, icon, 4));
  EXPECT_TRUE(canvas.DrawDropShadow(2, 3, icon, 4));
  EXPECT_EQ(canvas.Ink(), (RECT{2, 3, 26, 27}));
  // This is column 0, row 12 of the shadow, where the alpha is 10: black over white gives 255 - 10
  // = 245.
  EXPECT_EQ(canvas.At(2, 15), RGB(245, 245, 245));
  DestroyIcon(icon);
}

}  // namespace
