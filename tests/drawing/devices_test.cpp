/*
 * Checks the drawing devices that wrap a GDI context: native ones, window and update devices, and
 * memory devices that draw into a bitmap and pass it on when they end. Much of this happens in
 * destructors, so the inner blocks matter: a device is closed first, and only then is its target
 * compared with a small text sketch, one letter per pixel. Other tests count graphics objects
 * before and after drawing, also while creation is made to fail, to show that nothing leaks. The
 * last one converts points and dialog units.
 */
#include <tuple>

#include "drawing/drawing_fixture.h"
#include "vxhost/runframe.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/memory_device.h"

namespace {

using DeviceTest = DrawingTest;

// Pen and brush are compared as handles, so an equal-looking replacement would count as a
// difference.
auto ColorsOf(HDC dc) {
  return std::tuple{GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH), GetTextColor(dc),
                    GetBkColor(dc)};
}

// The default rectangle reaches past the small surfaces used here, so it covers all of them. The
// device keeps the colour as its foreground afterwards, which some tests rely on.
void Fill(GDrawDeviceType& device, ColorId color, const RECT& rect = {-99, -99, 99, 99}) {
  device.SetFG(color);
  device.FillRect(&rect, 0, 0);
}

TEST_F(DeviceTest, ANativeDeviceLeavesItsContextExactlyAsItWas) {
  const Sheet sheet(4, 4);
  SetTextColor(sheet, kGreen);
  // A lambda, so that the same set of values can be read again after the device is gone.
  const auto state = [&] {
    return std::tuple{ColorsOf(sheet), GetCurrentObject(sheet, OBJ_FONT), GetTextAlign(sheet),
                      GetBkMode(sheet)};
  };
  const auto before = state();
  {
    GDrawNativeDevice device(sheet);
    EXPECT_EQ(device.GetFont(), GetVeskFontPlain());
    EXPECT_EQ(GetTextAlign(sheet), 25u);
    EXPECT_EQ(GetBkMode(sheet), TRANSPARENT);
    EXPECT_EQ(device.SetBK(0), 0);
    // A device starts with id 0 without applying it to the context. Setting 0 is then no change,
    // and the white background stays although id 0 is black.
    EXPECT_EQ(GetBkColor(sheet), kWhite) << "the id is 0 already";
    EXPECT_EQ(device.SetFG(CMGR_RED), 0);
    // Each setter returns the id it replaces, so a caller can put it back later.
    EXPECT_EQ(device.SetFG(CMGR_BLUE), CMGR_RED);
    device.SetBK(CMGR_RED);
    EXPECT_EQ(GetTextColor(sheet), kBlue);
    EXPECT_EQ(GetBkColor(sheet), kRed);
  }
  EXPECT_EQ(state(), before);
}

TEST_F(DeviceTest, TheEndPutsBackTheColoursButNotTheFont) {
  Canvas target(2, 1);  // It has no window, so the memory device shares its context.
  const ColorId pattern = CreateVeskPattern(BitmapOf({"rg"}), nullptr, 0, 0);
  target.SetFG(pattern);
  // Read from a fresh desktop device, not from the target: these are the colours the target should
  // have at the end, whatever was set before.
  const auto before = ColorsOf(GDrawDevice(GetDesktopWindow()).GetDC());
  {
    GDrawMemDevice device(&target, nullptr, true, false);
    EXPECT_FALSE(device.CreatedMemDevice());
    const RECT all = {0, 0, 2, 1};
    // No colour is set on the memory device here; it takes over the pattern that was the
    // foreground of its target.
    device.FillRect(&all, 0, 0);
    device.SetBK(CMGR_BLUE);
    device.SetFont(GetVeskFontBold());
  }
  EXPECT_EQ(target.Look(), Sketch{"rg"}) << "a pattern serves as a first colour";
  EXPECT_EQ(ColorsOf(target), before);
  // Both devices share one context, so a font set on the inner one stays selected in the outer
  // one.
  EXPECT_EQ(target.GetFont(), GetVeskFontBold());
}

TEST_F(DeviceTest, ACallersPenLastsWhileInUseAndNoLonger) {
  Canvas canvas(3, 1);
  const ColorId green = CreateVeskColor2(0, 255, 0);
  // The store keeps the tools of these colours. Making them before the count leaves green's tools
  // as the ones that can change it.
  GetVeskPen(false, CMGR_RED), GetVeskBrush(false, CMGR_RED), GetVeskBrush(false, kColorDefault);
  const size_t before = Platform::GraphicsObjectCount();
  RECT nothing = {};

  canvas.SetFG(green);
  canvas.SyncColors();
  // The rectangle is empty and paints nothing, but the call may switch tools; the line after it
  // must still come out green.
  canvas.EraseRect(&nothing, true);
  canvas.HLine(0, 0, 0);
  {
    // A second device takes up the same colour and drops it again. The pen must survive that,
    // because the first device still uses it.
    Canvas other(1, 1);
    other.SetFG(green);
    other.SetFG(CMGR_RED);
  }
  canvas.EraseRect(&nothing, true);
  canvas.HLine(1, 0, 1);
  EXPECT_EQ(canvas.Look(), Sketch{"gg."});

  canvas.SetFG(CMGR_RED);
  // With the last user gone, green's tools must be deleted, which brings the count back.
  EXPECT_EQ(Platform::GraphicsObjectCount(), before);
}

TEST_F(DeviceTest, SavingKeepsTheClipAndTheColours) {
  Canvas canvas(4, 1);
  canvas.SetFG(CMGR_RED);
  GDrawSaveContext* saved = canvas.SaveClipRgn();
  canvas.IntersectClipRect(1, 0, 4, 1);
  // What remains of the clip is x = 1 and 2, so the blue fill reaches just those two pixels.
  canvas.ExcludeClipRect(3, 0, 4, 1);
  Fill(canvas, CMGR_BLUE);
  canvas.RestoreClipRgn(saved);
  const RECT first = {0, 0, 1, 1};
  // No colour is set after the restore. The red pixel shows that the foreground came back, and its
  // place at x = 0 that the clip is gone.
  canvas.FillRect(&first, 0, 0);
  EXPECT_EQ(canvas.Look(), Sketch{"rbb."});
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_F(DeviceTest, MissingThingsAreLoggedAndSurvived) {
  GDrawNativeDevice native(nullptr);
  EXPECT_EQ(native.SaveClipRgn(), nullptr);
  native.RestoreClipRgn(nullptr);
  EXPECT_EQ(native.TextWidth("x", -1), 0);
  EXPECT_EQ(GDrawMemDevice(nullptr, nullptr, true, false).GetDC(), nullptr);
  EXPECT_EQ(GDrawUpdateDevice(nullptr).GetDC(), nullptr);
  Canvas canvas(1, 1);
  // This canvas has had no foreground set, so the line is not drawn and the pixel stays white.
  canvas.HLine(0, 0, 0);
  EXPECT_EQ(canvas.Look(), Sketch{"."});

  for (const char* check :
       {"aDevice", "m_Device != NULL", "savedContext", "m_Device", "origDevice", "window", "m_fgInited"}) {
    EXPECT_TRUE(log.HasFailedCheck(check)) << check;
  }
  EXPECT_TRUE(log.Has("SaveDC failed.  Out of memory?"));
}

TEST_F(DeviceTest, AMonochromeScreenGetsBlackAndWhite) {
  Canvas colorful(1, 1);
  // On a colour screen the first of the two colours is chosen; at a pixel depth of 1 it is the
  // second, as the end of this test shows.
  EXPECT_EQ(ColorOf(CreateVesk256Color(&colorful, Rgb(1), Rgb(2), MONO_BLACK)), Rgb(1));
  VXGetSystemMetrics().pixelDepth = 1;
  EXPECT_TRUE(SystemIsMono());
  // The canvas starts out green, so both the black and the white pixel must have been painted.
  Canvas canvas({"gg"});
  Fill(canvas, CMGR_RED);
  Fill(canvas, CMGR_PICK_BORDER_DARK, {0, 0, 1, 1});
  EXPECT_EQ(canvas.Look(), Sketch{".#"});
  EXPECT_EQ(ColorOf(CreateVesk256Color(&canvas, Rgb(1), Rgb(2), MONO_BLACK)), Rgb(2));
}

TEST_F(DeviceTest, WindowDevicesScrollAndPaintWhatThatUncovers) {
  const HWND window = WhiteWindow(4, 1);
  {
    GDrawDevice device(window);
    EXPECT_TRUE(device.IsVisible());
    Fill(device, CMGR_RED, {0, 0, 1, 1});
    RECT part = {0, 0, 3, 1};
    // The red pixel moves from x = 0 to x = 1. The pixel it uncovers becomes the update area that
    // the next device reports.
    device.Scroll(1, 0, &part, true);
  }
  {
    GDrawUpdateDevice device(window);
    EXPECT_EQ(device.GetUpdateRect(), (RECT{0, 0, 1, 1}));
    // The fill asks for everything but reaches just the update area, so the scrolled red pixel
    // remains.
    Fill(device, CMGR_BLUE);
  }
  EXPECT_EQ(LookOf(window), Sketch{"br.."});
  GDrawDevice(window).WEraseIconBkgnd();
  EXPECT_EQ(LookOf(window), Sketch{"...."});
}

TEST_F(DeviceTest, AMemoryDeviceReachesItsTargetWhenItsLastCopyEnds) {
  const HWND window = WhiteWindow(5, 4);
  GDrawDevice target(window);
  target.SetFG(CMGR_RED);
  // With true as last argument the memory device adds a pixel on the left and at the top: {3, 1,
  // 4, 3} becomes {2, 0, 4, 3}. That is why red shows around the blue.
  const RECT area = {3, 1, 4, 3};
  // Declared after the target, so that it ends first, and outside the block, so that it outlives
  // the device it is copied from.
  GDrawMemDevice copy;
  {
    GDrawMemDevice device(&target, &area, true, true);
    EXPECT_TRUE(device.CreatedMemDevice());
    EXPECT_EQ(device.GetFG(), CMGR_RED);
    Fill(device, CMGR_RED);
    copy = device;
  }
  Fill(copy, CMGR_BLUE, area);
  // The first device has ended, but the copy still holds the bitmap, so nothing has reached the
  // window yet.
  EXPECT_EQ(LookOf(window), Sketch(4, "....."));
  // Assigning an empty device ends the last copy, and this is when the bitmap is drawn into the
  // window.
  copy = GDrawMemDevice();
  EXPECT_EQ(LookOf(window), (Sketch{"..rr.", "..rb.", "..rb.", "....."}));
}

TEST_F(DeviceTest, WithoutResourcesAMemoryDeviceDrawsStraightIntoItsTarget) {
  // A single object is not enough either, so the device must also give back what it got before the
  // failure.
  for (const size_t available : {0, 1}) {
    const HWND window = WhiteWindow(1, 1);
    GDrawDevice target(window);
    // The empty rectangle paints nothing. The call sets red and has its tools made while objects
    // can still be created.
    Fill(target, CMGR_RED, {});
    {
      // Declared before the device, so the shortage also lasts while the device is being
      // destroyed.
      const ScarceObjects scarce(available);
      GDrawMemDevice device(&target, nullptr, true, false);
      EXPECT_FALSE(device.CreatedMemDevice());
      EXPECT_FALSE(device.StretchOutputToThisDevice(nullptr, nullptr, true));
      Fill(device, CMGR_RED);
    }
    EXPECT_EQ(LookOf(window), Sketch{"r"});
  }
}

TEST_F(DeviceTest, StretchingKeepsProportionsAndTheBitmapOnlyIfAsked) {
  for (const bool keep : {true, false}) {
    const HWND window = WhiteWindow(6, 2);
    const Sheet thumbnail(3, 2);
    {
      GDrawDevice target(window);
      // The source is 4 by 2 and the place 2 wide, so the scale is one half and the result 2 by 1,
      // whatever height the place allows. The second row of the thumbnail stays white.
      const RECT area = {2, 0, 6, 2}, place = {1, 0, 3, 99};
      GDrawMemDevice device(&target, &area, true, false);
      Fill(device, CMGR_RED);
      // Coordinates are those of the target, not of the bitmap: x = 4 to 6 is the right half of
      // the area.
      Fill(device, CMGR_BLUE, {4, 0, 6, 2});
      EXPECT_TRUE(device.StretchOutputToThisDevice(thumbnail, &place, keep));
    }
    EXPECT_EQ(thumbnail.Look(), (Sketch{".rb", "..."}));
    // Without keep the bitmap is given up after stretching, and the end of the device no longer
    // draws it into the window.
    EXPECT_EQ(LookOf(window), Sketch(2, keep ? "..rrbb" : "......"));
  }
}

TEST_F(DeviceTest, AnEmptyAreaStretchesToNothing) {
  // A source without width has no proportions to keep, so the call must fail and leave the
  // thumbnail alone.
  const HWND window = WhiteWindow(0, 2);
  const Sheet thumbnail(3, 2);
  GDrawDevice target(window);
  GDrawMemDevice device(&target, nullptr, true, false);
  const RECT place = {0, 0, 3, 2};
  EXPECT_FALSE(device.StretchOutputToThisDevice(thumbnail, &place, true));
  EXPECT_EQ(thumbnail.Look(), (Sketch{"...", "..."}));
}

TEST_F(DeviceTest, AWindowIsRenderedWithItsChildren) {
  // Builds a window procedure that paints one part of its window in one colour. WM_PRINTCLIENT
  // passes the context to draw into as wParam, and the procedure opens its own memory device on
  // it, so one memory device is nested in another.
  const auto painter = [](ColorId color, RECT part) {
    return [=](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_PRINTCLIENT) return DefWindowProcA(window, message, wParam, lParam);
      GDrawNativeDevice native(reinterpret_cast<HDC>(wParam));
      GDrawMemDevice device(&native, &part, true, false);
      EXPECT_TRUE(device.CreatedMemDevice());
      Fill(device, color);
      return 0;
    };
  };
  const HWND window =
      Platform::MakeWindow({.rect = {10, 10, 15, 11}, .procedure = painter(CMGR_RED, {0, 0, 1, 1})});
  Platform::MakeWindow({.parent = window,
                        .style = WS_CHILD | WS_VISIBLE,
                        .rect = {2, 0, 4, 1},
                        .procedure = painter(CMGR_BLUE, {1, 0, 9, 1})});
  GDrawDevice target(window);
  GDrawMemDevice device(&target, nullptr, true, false);
  EXPECT_TRUE(device.RenderWindowIntoBitmap());
  // The child starts at x = 2 and paints from its own x = 1, which is x = 3 in the parent. It is 2
  // wide, so its part ends there although it asks for 9.
  EXPECT_EQ(SketchOf(device.GetDC(), {0, 0, 5, 1}), Sketch{"r..b."});
}

// Every object that a drawing makes for itself is gone when it ends, however far it got before they ran out.
// The colours' own brushes and pens are made beforehand, since the colour store keeps them.
TEST_F(DeviceTest, NothingIsLeftBehindWhenObjectsRunOut) {
  Sketch crossed(20, std::string(20, '.'));
  for (int i = 0; i < 20; ++i) crossed[i][i] = '#', crossed[i][19 - i] = 'r';
  const HBITMAP bitmap = BitmapOf(crossed);
  const HICON icon = IconOf(crossed);
  const HFONT font = FixedWidthFont();
  // Not const, because the drawing below passes a pointer to these bytes in place of a bitmap
  // handle.
  std::string dib = PackedDibOf(crossed);
  const Point triangle[] = {{1, 1}, {20, 1}, {1, 20}};
  RECT box = {1, 1, 30, 30};
  const HWND window = WhiteWindow(32, 32);

  const std::pair<const char*, std::function<void(Canvas&)>> drawings[] = {
      {"grey icon", [&](Canvas& c) { c.DrawIconGray(2, 2, &box, icon); }},
      {"grey bitmap", [&](Canvas& c) { c.DrawBitmapGray(2, 2, &box, bitmap); }},
      {"grey text", [&](Canvas& c) { c.DrawTextGray("Ab", -1, &box, 0); }},
      {"transparent",
       [&](Canvas& c) {
         for (const bool isDib : {false, true}) {
           // A marker that tells whether the call stored a mask at all. If it did, the mask
           // belongs to the caller and has to be deleted here, or it would count as a leak.
           HBITMAP mask = kMaskNotMade;
           c.DrawTransparentBitmap(isDib ? reinterpret_cast<HBITMAP>(dib.data()) : bitmap, &mask, 1, 1, isDib,
                                   nullptr);
           if (mask != kMaskNotMade) DeleteObject(mask);
         }
       }},
      {"icon", [&](Canvas& c) { c.DrawIcon(1, 1, icon); }},
      {"resized",
       [&](Canvas& c) {
         const Point size = {10, 10};
         // The result belongs to the caller. It may be null when objects run out, which
         // DeleteObject merely refuses.
         DeleteObject(c.ResizeBitmap(bitmap, &size, HALFTONE));
       }},
      {"saved", [&](Canvas& c) { DeleteObject(c.SaveBackground(&box)); }},
      {"indicator", [&](Canvas& c) { c.VIndLine(3, 0, 20); }},
      {"tiles",
       [&](Canvas& c) {
         c.FillPolygonPattern(triangle, 3, bitmap);
         c.FillRectPattern(&box, bitmap, -3, -5);
       }},
      {"percent bar",
       [&](Canvas& c) { c.DrawPercentBar(&box, 10, "5", CMGR_RED, kColorBlack, kColorWhite, 0); }},
      {"shortened text",
       [&](Canvas& c) { c.DrawTextClip("abcdefghijkl", -1, &box, 0, kClipEllipsisMiddle); }},
      {"measured text", [&](Canvas& c) { c.TextExtent("abc", font); }},
      {"memory device",
       [&](Canvas&) {
         // Draws into the window and not into the canvas, since the memory device needs a target
         // of its own.
         GDrawDevice target(window);
         GDrawMemDevice device(&target, &box, true, true);
         Fill(device, CMGR_RED);
       }},
      {"smooth shapes", [&](Canvas& c) {
         // A copy, so that the box shared by the drawings keeps its numbers for later runs.
         RECT rect = box;
         c.LtDrawRect(rect, 4, CMGR_BLUE, CMGR_RED, kColorWhite, CMGR_RED, kColorBlack);
         c.FillRoundedRect({2, 2, 30, 30}, 5);
         c.FillPolygonGradient(triangle, 3, {0, 0}, {20, 0}, Rgb(0), Rgb(0xFF), kGradientMirrored);
         c.RadialGradient({0, 0, 20, 20}, Rgb(0xFF), 0.5);
       }}};
  for (const auto& [name, draw] : drawings) {
    // Raising the limit one by one makes creation fail at a later point each time, so the clean-up
    // is tested after each partial start. A new canvas keeps one run from affecting the next.
    for (size_t available = 0; available < 12; ++available) {
      Canvas canvas(32, 32);
      canvas.SetFont(font);
      for (const ColorId color : {kColorDefault, CMGR_WINDOW_FRAME, kColorBlack, CMGR_RED, CMGR_BLUE}) {
        canvas.SetFG(color);
      }
      // Counted once the canvas has its font and colours, so that only what the drawing makes can
      // move the number.
      const size_t before = Platform::GraphicsObjectCount();
      {
        const ScarceObjects scarce(available);
        draw(canvas);
      }
      EXPECT_EQ(Platform::GraphicsObjectCount(), before) << name << " with " << available << " to spare";
      // Takes the font out of the canvas, because it is used again for the next run and deleted at
      // the end.
      canvas.SetFont(nullptr);
    }
  }
  DeleteObject(font);
  DeleteObject(bitmap);
  DestroyIcon(icon);
}

TEST(CoordinatesTest, PointsStayPutWhileTheWindowIsIconic) {
  const HWND frame = Platform::MakeWindow({.rect = {100, 50, 400, 300}});
  const HWND client = Platform::MakeWindow({.parent = frame, .style = WS_CHILD, .rect = {5, 5, 99, 99}});
  Host::SetMainWindows(frame, client);
  Point point = {1, 2};
  GlueLocalToGlobal(client, &point);
  // The offsets add up: 1 + 5 + 100 = 106 and 2 + 5 + 50 = 57.
  EXPECT_EQ(point, (Point{106, 57}));
  GlueGlobalToLocal(frame, &point);
  // From here on both conversions must leave the point at (6, 7). With the frame open they would
  // lead through (106, 57) back to (1, 2).
  ShowWindow(frame, SW_MINIMIZE);
  GlueLocalToGlobal(frame, &point);
  GlueGlobalToLocal(client, &point);
  EXPECT_EQ(point, (Point{6, 7}));

  int width = 4, height = 8;
  // The failing call must not touch the two variables, since the next call starts from the same 4
  // and 8.
  EXPECT_EQ(WinDlgUnit2Pixels(nullptr, width, height), 0);
  EXPECT_NE(WinDlgUnit2Pixels(frame, width, height), 0);
  // Horizontal dialog units are quarters of a character's width and vertical ones eighths of its
  // height, so 4 by 8 units make one character, here 8 by 16 pixels.
  EXPECT_EQ(std::pair(width, height), std::pair(8, 16));
}

}  // namespace
