/*
 * Changes system colours, schemes and display modes, refreshes the colour manager and checks the
 * colours, palettes and text colours that result. A system colour takes effect at the next
 * ColorMgrUpdateColors, so tests that change several set the first ones directly and let
 * ChangeSystemColor refresh after the last. The later tests build on those colours to check when
 * text is replaced to stay readable on its background, on a canvas and in a form.
 */
#include "drawing/drawing_fixture.h"
#include "vxbasekit/bal_type.h"
#include "vxhost/appearance.h"
#include "vxhost/forms.h"
#include "vxhost/windows.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/drawing/palette.h"
#include "vxtools/drawing/text_colors.h"

namespace {

void ChangeSystemColor(int index, COLORREF color) {
  Platform::SetSystemColor(index, color);
  ColorMgrUpdateColors();
}

using ColorManagerTest = DrawingTest;

class UnthemedTest : public DrawingTest {
  void SetUp() override {
    // Written before the base class sets up, so that the theme is already off by then.
    WriteSetting("UIREFRESH", "LumatoggleTheme", "0");
    DrawingTest::SetUp();
  }
};

TEST_F(ColorManagerTest, TheThemeOverridesFacesAndBackgrounds) {
  Platform::SetSystemColor(COLOR_WINDOW, kRed);
  ChangeSystemColor(COLOR_BTNFACE, kBlue);
  // White, although the button face is now blue and the window red. The active tab's gradient
  // still follows the system and starts in red.
  EXPECT_EQ(ColorOf(CMGR_FORMFACE), Rgb(0xFFFFFF));
  EXPECT_EQ(ColorOf(CMGR_DEFBK), Rgb(0xFFFFFF));
  EXPECT_EQ(ColorOf(CMGR_DOMAINGRIDLINES), Rgb(0xF0F0F0));
  EXPECT_EQ(ColorOf(CMGR_ACTIVETABGRADIENTTOP), Rgb(0xFF0000));

  ChangeSystemColor(COLOR_GRAYTEXT, kGreen);
  // Grey text takes the button shadow and ignores the green just set.
  EXPECT_EQ(GlueColorIdToColorRef(CMGR_GRAYTEXT), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(UnthemedTest, TheScrollBarAndTheTintsAreWorkedOut) {
  Platform::SetSystemColor(COLOR_BTNFACE, RGB(0xC0, 0xC0, 0xC0));
  for (const auto& [track, expected] :
       {std::pair{0xC0C0C0u, 0xE1E1E1u}, {0xFFFFFF, 0xE1E1E1}, {0xFE0010, 0x1202FF}}) {
    ChangeSystemColor(COLOR_SCROLLBAR, track);
    EXPECT_EQ(ColorOf(CMGR_SCROLLBAR), Rgb(expected));
  }
  EXPECT_EQ(ColorOf(CMGR_POWERBAR), Rgb(0xEFEFEF));
  EXPECT_EQ(ColorOf(CMGR_INPRODMSGBK), Rgb(0xE0E0E0));

  // The tint depends on the strongest part of the face: a blue one gives the cool tint, a red one
  // the warm tint. Both bars get the same.
  for (const auto& [face, tint] : {std::pair{RGB(0x3C, 0x78, 0xC8), 0xF0F5FAu},
                                   {RGB(0xC8, 0xA0, 0x50), 0xFFF7E8},
                                   {RGB(0xC8, 0x10, 0x50), 0xFFF7E8}}) {
    ChangeSystemColor(COLOR_BTNFACE, face);
    EXPECT_EQ(ColorOf(CMGR_POWERBAR), Rgb(tint));
    EXPECT_EQ(ColorOf(CMGR_FORMTOOLBARFACE), Rgb(tint));
  }
}

TEST_F(ColorManagerTest, TheSchemeCountsExceptOnAPaletteDisplay) {
  Host::SetSchemeColor(CMGR_HIGHLIGHT, Rgb(0x123456));
  Host::SetSchemePattern(CMGR_FORMFACE, PackedDibOf({"b.", "rr"}));
  ColorMgrUpdateColors();
  // A second refresh must give the same result as the first, the pattern included.
  ColorMgrUpdateColors();
  EXPECT_EQ(ColorOf(CMGR_HIGHLIGHT), Rgb(0x123456));
  EXPECT_TRUE(VeskColorIsPattern(CMGR_FORMFACE));
  EXPECT_EQ(ColorOf(CMGR_FORMTOOLBARFACE), Rgb(0xF0F5FA)) << "the top row of the pattern is bluish";

  // At 8 bits per pixel the scheme is ignored, and both its colour and its pattern give way to the
  // system's.
  Platform::SetDisplayMode({.bitsPerPixel = 8});
  ColorMgrUpdateColors();
  EXPECT_FALSE(VeskColorIsPattern(CMGR_FORMFACE));
  EXPECT_EQ(GlueColorIdToColorRef(CMGR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ColorManagerTest, ListenersHearOfARefreshWhenTheColoursAreNew) {
  struct Listener : CNotify<CNotifyColorAndFontChange> {
    // Reads the colour during the notification. It would record the old one if listeners were told
    // before the table was refreshed.
    void OnNotify(const CNotifyColorAndFontChange*) override { seen.push_back(ColorOf(CMGR_DEFTEXT)); }
    std::vector<GlueColorTag> seen;
  } listener;
  ChangeSystemColor(COLOR_WINDOWTEXT, kBlue);
  EXPECT_THAT(listener.seen, testing::ElementsAre(Rgb(0x0000FF)));
}

TEST_F(ColorManagerTest, ScreenConditionsArePublished) {
  const struct {
    int width, dpi;
    // One digit per condition, in the order of the names below. Low resolution depends on the font
    // size as well: 1000 pixels count as low with large fonts, while 800 are enough with normal
    // ones.
    std::string_view expected;
  } cases[] = {{1920, 120, "1110"}, {1000, 120, "1101"}, {800, 96, "0100"}, {799, 96, "0001"}};
  for (const auto& [width, dpi, expected] : cases) {
    // The manager is restarted for each case, so that ColorMgrInitMod works the conditions out
    // from the new metrics.
    ColorMgrTermMod();
    Platform::SetSystemMetric(SM_CXSCREEN, width);
    Platform::SetDisplayMode({.pixelsPerInch = dpi});
    ColorMgrInitMod();
    std::string found;
    for (const char* name : {"LargeFonts", "ScreenWidthGE800", "ScreenWidthGE1024", "LowResolution"}) {
      found += Host::ConditionHolds(name) ? '1' : '0';
    }
    EXPECT_EQ(found, expected);
  }
}

class PaletteTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    LOGPALETTE description = {LOGPALETTE::kVersion, 256};
    // Entries 253 to 255 stay zero, that is black, and are the spare ones. Entry 7 then gets the
    // dark green that the palette would otherwise lack.
    for (int i = 0; i < 253; ++i) description.palPalEntry[i] = {1, 2, static_cast<BYTE>(i)};
    description.palPalEntry[7] = {0, 128, 0};
    source = CreatePalette(&description);
  }

  void TearDown() override {
    DeleteObject(source);
    DrawingTest::TearDown();
  }

  HPALETTE source;
};

TEST_F(PaletteTest, MissingStaticColoursTakeTheSpareBlackEntries) {
  SetHVXPalette(source);
  EXPECT_EQ(GetHVXPalette(), source);
  // The high byte 2 marks the value as a PALETTERGB, and the rest is blue, green, red.
  EXPECT_EQ(GlueColorToColorRef(Rgb(0x8000FF)), 0x02FF0080u);

  Platform::SetDisplayMode({.bitsPerPixel = 8});
  ColorMgrUpdateColors();
  PALETTEENTRY last[4];
  ASSERT_EQ(GetPaletteEntries(GetHVXPalette(), 252, 4, last), 4u);
  // The spare entries are filled from the end: dark red in 255, dark yellow in 254, dark blue in
  // 253. Dark green is skipped because entry 7 has it, and entry 252 is in use and stays.
  EXPECT_THAT(last, testing::ElementsAre(PALETTEENTRY{1, 2, 252}, PALETTEENTRY{0, 0, 128},
                                         PALETTEENTRY{128, 128, 0}, PALETTEENTRY{128, 0, 0}));
  DumpPalette();
  EXPECT_EQ(log.Count("HVX Palette"), 256);
  EXPECT_TRUE(log.Has("Entry 255 contains  R= 128, G=0, B=0"));

  ColorMgrTermMod();
  // Once the manager has ended, the palette first handed in is back.
  EXPECT_EQ(GetHVXPalette(), source);
}

TEST_F(PaletteTest, RealizingRepaintsOrTellsTheWindowsOnce) {
  std::vector<std::pair<UINT, WPARAM>> heard;
  const auto procedure = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT || message == kPaletteRealizedMessage) heard.emplace_back(message, wParam);
    // The window answers the message by realizing again, as a real one might. That must not set
    // off another round of messages.
    if (message == kPaletteRealizedMessage) RealizeVXPalette(window, 0, nullptr);
    return DefWindowProcA(window, message, wParam, lParam);
  };
  const HWND window = Platform::MakeWindow({.rect = {0, 0, 9, 9}, .procedure = procedure});
  const HWND child = Platform::MakeWindow({.parent = window, .style = WS_CHILD, .procedure = procedure});
  RealizeVXPalette(window, 0, nullptr);
  // Without a palette display nothing is painted or sent.
  EXPECT_THAT(heard, testing::IsEmpty());

  Platform::SetDisplayMode({.bitsPerPixel = 8});
  SetHVXPalette(source);
  RealizeVXPalette(window, 0, nullptr);
  RealizeVXPalette(window, 0, nullptr);
  RealizeVXPalette(child, 1, child);
  // The message carries the window that realized the palette in wParam.
  const auto told = [](HWND by) { return std::pair{kPaletteRealizedMessage, reinterpret_cast<WPARAM>(by)}; };
  EXPECT_THAT(heard,
              testing::ElementsAre(std::pair{WM_PAINT, WPARAM{0}}, told(window), told(window), told(child)));
  // The procedure refers to locals of this test, so its windows must not outlive them.
  DestroyWindow(window);
}

TEST_F(ColorManagerTest, TextThatWouldBeLostBecomesBlackOrWhite) {
  const auto gray = [](int level) { return CreateVeskColor2(level, level, level); };
  const struct {
    // The greys mark the limits. On black 0x80 is lost and 0x81 is kept, on white 191 is lost and
    // 190 is kept. Dark and light grey ids are exchanged for one another before black or white is
    // considered.
    int background, text, expected;
  } cases[] = {{CMGR_DEFBK, CMGR_DEFTEXT, CMGR_DEFTEXT},      {kColorNone, kColorWhite, kColorWhite},
               {CMGR_DEFBK, kColorWhite, kColorBlack},        {kColorBlack, kColorBlack, kColorWhite},
               {CMGR_BTNSHADOW, CMGR_DKGRAY, CMGR_LTGRAY},    {CMGR_DEFBK, CMGR_LTGRAY, CMGR_DKGRAY},
               {CMGR_LIST_HDR_TEXT, gray(0x90), kColorBlack}, {kColorBlack, gray(0x80), kColorWhite},
               {kColorWhite, gray(191), kColorBlack},         {gray(1), gray(0), kColorWhite}};
  for (const auto& [background, text, expected] : cases)
    EXPECT_EQ(ColorOfText(background, text), expected) << text;
  for (const auto& [background, text] :
       {std::pair<int, int>{kColorBlack, gray(0x81)}, {kColorWhite, gray(190)}, {gray(0x8F), gray(0x90)}}) {
    EXPECT_EQ(ColorOfText(background, text), text);
  }
}

TEST_F(ColorManagerTest, TextOnAnUnknownBackgroundAdaptsOnlyInAnUnusualScheme) {
  // The one dark pixel is at (1, 1), the middle of onBlack.
  Canvas canvas({"..", ".#"});
  const RECT onBlack = {0, 0, 2, 2}, outside = {50, 50, 60, 60};
  canvas.SetFG(CMGR_RED);
  // The call returns the previous foreground, so that a caller can put it back. In a usual scheme
  // the id asked for is set without regard to the pixels.
  EXPECT_EQ(SetTextColorForUnknownBackground(&canvas, &onBlack, CMGR_BARFILL), CMGR_RED);
  EXPECT_EQ(canvas.GetFG(), CMGR_BARFILL);

  const auto chosen = [&](const RECT& rect, int id) {
    SetTextColorForUnknownBackground(&canvas, &rect, id);
    return canvas.GetFG();
  };
  // White button faces make the scheme unusual, and from here on the text is adapted. Outside the
  // canvas the text asked for is not kept either and becomes black.
  ChangeSystemColor(COLOR_BTNFACE, kWhite);
  EXPECT_EQ(chosen(onBlack, CMGR_BARFILL), kColorWhite);
  EXPECT_EQ(chosen(outside, CMGR_POSTIT), kColorBlack);

  // With the button text blue, turning the window text green further down leaves no id black.
  Platform::SetSystemColor(COLOR_BTNTEXT, kBlue);
  Host::SetSkinActive(true);
  ColorMgrUpdateColors();
  EXPECT_EQ(chosen(onBlack, CMGR_BARFILL), CMGR_BARFILL) << "a skin makes white faces usual";

  ChangeSystemColor(COLOR_WINDOWTEXT, kGreen);
  EXPECT_EQ(chosen(onBlack, CMGR_BARFILL), kColorWhite) << "no id is black now";
  // An unusual scheme alone does not replace a colour: this one is readable on black and stays.
  EXPECT_EQ(chosen(onBlack, CMGR_POSTIT), CMGR_POSTIT);
}

void CheckFormColors(FormObjTag* object) {
  // A reference to the object's live state, so the calls below show up in it.
  Host::FormObjectLook& look = Host::LookOf(object);
  const BalType credit = BalType::String2Dollar("1.00"), debit = BalType::String2Dollar("-1.00");

  SetColorForBalance(object, debit);
  EXPECT_EQ(look.text, Rgb(0xFF0000));
  SetColorForBalance(object, credit);
  EXPECT_EQ(look.text, Rgb(0));
  // With the sign reversed the debit counts as positive and gets ordinary text instead of red.
  // Black would be lost on this background, so it turns white.
  look = {.background = CMGR_BARFILL, .reversesSign = true};
  SetColorForBalance(object, debit);
  EXPECT_EQ(look.text, Rgb(0xFFFFFF));

  SetFormTextColor(object, CMGR_BLUE);
  EXPECT_EQ(look.text, Rgb(0x0000FF));
  ChangeSystemColor(COLOR_WINDOWTEXT, kWhite);
  // With white window text, pure blue is replaced by white. Just that exact value is affected:
  // 0x0000FE stays.
  SetFormTextColor(object, Rgb(0x0000FF));
  EXPECT_EQ(look.text, Rgb(0xFFFFFF));
  SetFormTextColor(object, Rgb(0x0000FE));
  EXPECT_EQ(look.text, Rgb(0x0000FE));
}

TEST_F(ColorManagerTest, FormObjectsGetReadableText) {
  // The handler presses OK, the event procedure receives that as kFormButtonPushed, and the checks
  // run there, while the form and its objects exist. The returned kFormOkButton confirms that the
  // form ended this way.
  Host::SetFormHandler([](HWND form) { SendMessageA(form, WM_COMMAND, kFormOkButton, 0); });
  const FormEventProc onEvent = [](FormWinTag*, FormEvent event, FormObjTag* object, int16_t, intptr_t,
                                   intptr_t) {
    if (event == kFormButtonPushed) CheckFormColors(object);
    return 0;
  };
  EXPECT_EQ(FormWinCreate({.module = GetVXWinInstance(), .formId = kTextPromptForm, .eventProc = onEvent}),
            kFormOkButton);
}

}  // namespace
