/*
 * Checks the colour manager, which hands out numeric ids for colours and patterns and makes GDI
 * brushes and pens for them. The "Classic" setting, written before ColorMgrInitMod runs, picks one
 * of two stores: one gives a new colour its own id and reuses freed ids, the other shares ids
 * between equal colours and frees nothing. The parameterised tests run against both stores and
 * hold what these have in common, while the classic and managed tests hold what differs. The last
 * part compares the well-known ids with a table, after giving the system colours values that
 * cannot be confused.
 */
#include "drawing/drawing_fixture.h"

namespace {

// No well-known id holds this colour, so a search for it finds nothing until a test creates it.
// Its uneven low bytes also show whether all 16 bits of a channel are kept.
constexpr GlueColorTag kOdd = {0x1234, 0x5678, 0x9ABC};
// Red lies near the bottom of the range and blue at its top, so a step of 0x1000 either way runs
// into one of the ends.
constexpr GlueColorTag kOther = {0x0800, 0x2000, 0xFFFF};

COLORREF BrushColor(HBRUSH brush) {
  // The preset survives a failed GetObjectA, so a null or deleted brush yields CLR_INVALID and
  // cannot pass for black, which is 0.
  LOGBRUSH description = {.lbColor = CLR_INVALID};
  GetObjectA(brush, sizeof description, &description);
  return description.lbColor;
}

bool IsAlive(HGDIOBJ object) {
  // GetObjectA returns 0 for a buffer that is too small as well as for a dead handle. A LOGFONTA
  // also has room for the description of a pen or brush, which leaves the dead handle as the
  // meaning of 0.
  LOGFONTA largest;
  return GetObjectA(object, sizeof largest, &largest) > 0;
}

// The parameter is the text of the setting: "1" runs a test on the classic store, "0" on the
// managed one.
class EitherStoreTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    WriteSetting("COLORS", "Classic", GetParam());
    ColorMgrInitMod();
  }
  // GoogleTest constructs members before it calls SetUp, so the recorder also hears what
  // initialisation logs.
  EventRecorder log;
};
INSTANTIATE_TEST_SUITE_P(Classic, EitherStoreTest, testing::Values("1"));
INSTANTIATE_TEST_SUITE_P(Managed, EitherStoreTest, testing::Values("0"));

TEST_P(EitherStoreTest, StartsWithTheWellKnownColours) {
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
  // A channel of 0x80 widens to 0x8000 rather than 0x8080, while 0xFF becomes 0xFFFF.
  EXPECT_EQ(ColorOf(CMGR_MANCARD_TBARSHAD), (GlueColorTag{0, 0x8000, 0x8000}));
  EXPECT_EQ(ColorOf(CMGR_NORMAL_SHADOW), (GlueColorTag{0xF332, 0xF332, 0xF332}));
  EXPECT_EQ(GlueColorIdToColorRef(CMGR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(ColorOf(121), Rgb(0x918B0B));
  EXPECT_EQ(ColorOf(CMGR_RED, true), Rgb(0));
  EXPECT_EQ(ColorOf(CMGR_PICK_BORDER_DARK, true), Rgb(0xFFFFFF));
  // Several well-known ids hold 0xE1C5A8, so this also fixes which of them a search returns.
  EXPECT_EQ(FindVeskColor(Rgb(0xE1C5A8), MONO_WHITE), CMGR_ACCNT_ASSETS);
  // A failed search gives 0, which is also the id of a real colour, black; the result alone cannot
  // tell the two apart.
  EXPECT_EQ(FindVeskColor(kOdd, MONO_WHITE), 0);

  // The well-known ids end at 121, so the first colour of a caller gets 122.
  EXPECT_EQ(CreateVeskColor2(128, 0, 255), 122);
  EXPECT_EQ(ColorOf(122), (GlueColorTag{0x8000, 0, 0xFFFF}));
  // A COLORREF keeps red in its lowest byte: red 0x80, green 0 and blue 0xFF become 0x00FF0080.
  EXPECT_EQ(GlueColorIdToColorRef(122), 0x00FF0080u);
  // Ids that stand for no colour read as black instead of failing, whether too large or negative.
  EXPECT_EQ(ColorOf(999), Rgb(0));
  EXPECT_EQ(ColorOf(-4), Rgb(0));
  EXPECT_EQ(ColorOf(kColorWhite, true), Rgb(0xFFFFFF));
}

TEST_P(EitherStoreTest, BrushesAndPensAreMadeOnDemandAndKept) {
  EXPECT_EQ(GetVeskBrush(false, kColorNone), GetStockBrush(NULL_BRUSH));
  EXPECT_EQ(GetVeskPen(false, kColorWhite), GetStockPen(WHITE_PEN));
  EXPECT_EQ(GetVeskBrush(false, -4), nullptr);
  // With true as first argument the tool follows the id's mono type, so red gives the black stock
  // brush.
  EXPECT_EQ(GetVeskBrush(true, CMGR_RED), GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(GetVeskPen(true, CMGR_POSTIT), GetStockPen(WHITE_PEN));

  const HBRUSH red = GetVeskBrush(false, CMGR_RED);
  EXPECT_EQ(BrushColor(red), kRed);
  EXPECT_EQ(GetVeskBrush(false, CMGR_RED), red);
  // An unmanaged brush is a separate object with the same colour. It belongs to the caller, who
  // has to delete it.
  const HBRUSH own = GetUnmanagedBrush(CMGR_RED);
  EXPECT_NE(own, red);
  EXPECT_EQ(BrushColor(own), kRed);

  // Both ids are in the well-known table, yet release treats them differently: the tools of 120
  // live on, those of 121 are deleted. Asking for a pen afterwards works for both, since a missing
  // one is made again.
  for (const ColorId id : {120, 121}) {
    const HPEN pen = GetVeskPen(false, id);
    const HBRUSH brush = GetVeskBrush(false, id);
    ReleaseVeskPen(id);
    ReleaseVeskBrush(id);
    EXPECT_EQ(IsAlive(pen), id == 120);
    EXPECT_EQ(IsAlive(brush), id == 120);
    EXPECT_TRUE(IsAlive(GetVeskPen(false, id)));
  }
}

TEST_P(EitherStoreTest, APatternIsRedAsAColourAndBlackAsATool) {
  const HBITMAP tile = BitmapOf({"gb"});
  const ColorId id = CreateVeskPattern(tile, nullptr, 1, 2);
  EXPECT_TRUE(VeskColorIsPattern(id));
  EXPECT_EQ(ColorOf(id), Rgb(0xFF0000));
  EXPECT_EQ(GetVeskBrush(false, id), GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(GetVeskPattern(false, id), tile);
  EXPECT_EQ(GetVeskPattern(true, id), nullptr);
  EXPECT_FALSE(VeskColorIsPattern(CMGR_RED));
}

TEST_P(EitherStoreTest, ColoursAreDerivedFromOthers) {
  const ColorId base = CreateVeskColor(kOther, MONO_BLACK);
  // Channels stop at the ends of the range instead of wrapping. Taking 0x1000 from 0x0800 gives 0,
  // and the next line, where a negative amount lightens, keeps 0xFFFF at 0xFFFF.
  EXPECT_EQ(ColorOf(DarkenVeskColor(base, 0x1000, false)), (GlueColorTag{0, 0x1000, 0xEFFF}));
  EXPECT_EQ(ColorOf(DarkenVeskColor(base, -0x1000, false)), (GlueColorTag{0x1800, 0x3000, 0xFFFF}));
  // The fraction is the share of the first colour, and results are cut, not rounded: 65535 * 0.25
  // = 16383.75 gives 16383, and 65535 * 0.75 = 49151.25 gives 49151.
  EXPECT_EQ(ColorOf(GlueApplyAlphaBlending(CMGR_RED, 0.25f, CMGR_BLUE)), (GlueColorTag{16383, 0, 49151}));
  // Above 1 nothing of the second colour is left, so the first id itself comes back and no new one
  // is used up.
  EXPECT_EQ(GlueApplyAlphaBlending(CMGR_RED, 1.5f, CMGR_BLUE), CMGR_RED);
  EXPECT_EQ(ColorOf(DuplicateVeskColor(kColorWhite), true), Rgb(0xFFFFFF));
  EXPECT_EQ(DuplicateVeskColor(-4), 0);

  const ColorId copy = DuplicateVeskColor(CMGR_NUGREEN);
  EXPECT_GE(copy, kFirstCallerColor);
  EXPECT_EQ(ColorOf(copy), Rgb(0xDFF1D1));
  // A well-known id cannot be overwritten. The new colour lands under another id, so callers must
  // go on with the id returned.
  EXPECT_EQ(ColorOf(SetVeskColor(CMGR_RED, kOdd, MONO_BLACK)), kOdd);
  EXPECT_EQ(ColorOf(CMGR_RED), Rgb(0xFF0000));
}

TEST_P(EitherStoreTest, IdsRunOutAt32767) {
  ColorId id = 0;
  // The counter doubles as the red channel to keep the colours distinct; the managed store would
  // give equal ones the same id. Each step thus uses up one id, from 122 to 32767, the largest
  // signed 16-bit value.
  for (uint16_t n = kFirstCallerColor; n <= 32767; ++n) id = CreateVeskColor({n, 1, 2}, MONO_BLACK);
  EXPECT_EQ(id, 32767);
  EXPECT_EQ(CreateVeskColor(kOdd, MONO_BLACK), kColorNone);
  EXPECT_EQ(CreateVeskPattern(BitmapOf({"r"}), nullptr, 0, 0), kColorNone);
}

using ClassicStoreTest = DrawingTest;

TEST_F(ClassicStoreTest, AnIdCanBeChangedFreedAndUsedAgain) {
  const ColorId first = CreateVeskColor(kOdd, MONO_BLACK);
  const ColorId pattern = CreateVeskPattern(BitmapOf({"r"}), nullptr, 0, 0);
  // Equal colours are not shared here: the pattern took first + 1, and this one gets the next id.
  // The search below tells the two apart by their mono type.
  EXPECT_EQ(CreateVeskColor(kOdd, MONO_WHITE), first + 2);
  EXPECT_EQ(FindVeskColor(kOdd, MONO_WHITE), first + 2);

  // The store keeps a brush per id, so changing the colour has to delete it. Otherwise the next
  // request would return a brush in the old colour.
  const HBRUSH stale = GetVeskBrush(false, first);
  EXPECT_EQ(SetVeskColor(first, Rgb(0x00FF00), MONO_WHITE), first);
  EXPECT_FALSE(IsAlive(stale));
  EXPECT_EQ(BrushColor(GetVeskBrush(false, first)), kGreen);

  DestroyVeskPattern(pattern);
  DestroyVeskColor(first);
  // Destroying a well-known id does not put it up for reuse: the next colour created gets first,
  // not 100.
  DestroyVeskColor(100);
  EXPECT_EQ(GetVeskBrush(false, first), nullptr);
  EXPECT_EQ(SetVeskColor(first, kOdd, MONO_BLACK), kColorNone);
  EXPECT_EQ(DuplicateVeskColor(first), 0);
  EXPECT_EQ(CreateVeskColor(kOther, MONO_BLACK), first);
  EXPECT_EQ(CreateVeskColor(kOther, MONO_BLACK), pattern);
  // An id that is used again must lose its mark as a pattern, or the new colour would be treated
  // as a bitmap.
  EXPECT_FALSE(VeskColorIsPattern(pattern));
}

TEST_F(ClassicStoreTest, AColourCountsAsChangedOnce) {
  for (int refresh = 0; refresh < 2; ++refresh) {
    // The first question after initialisation or a refresh answers "changed", the second "same".
    EXPECT_FALSE(IsSameColor(5, 5));
    EXPECT_TRUE(IsSameColor(5, 5));
    ColorMgrUpdateColors();
  }
  // The repeated 0 shows that asking twice does not help for this id, unlike for 5.
  for (const ColorId id : {0, 0, -2, 999}) EXPECT_FALSE(IsSameColor(id, id));
}

TEST_F(ClassicStoreTest, WithoutMemoryItFillsWhatItHasAndLosesNothing) {
  const FailingAllocations failing;
  // There is room for three more colours before the store has to grow. The fourth call fails with
  // -1, and the colours already stored must survive that.
  for (const ColorId expected : {122, 123, 124, -1}) EXPECT_EQ(CreateVeskColor(kOdd, MONO_BLACK), expected);
  EXPECT_EQ(ColorOf(124), kOdd);
}

TEST(ManagedStoreTest, SharesEqualColoursAndPatternsAndFreesNothing) {
  WriteSetting("COLORS", "Classic", "0");
  ColorMgrInitMod();
  const ColorId id = CreateVeskColor(kOdd, MONO_BLACK);
  const HBRUSH brush = GetVeskBrush(false, id);
  // The mono type plays no part in sharing: the second request differs in it and still gets the
  // same id.
  EXPECT_EQ(CreateVeskColor(kOdd, MONO_WHITE), id);
  EXPECT_EQ(DuplicateVeskColor(id), id);
  EXPECT_EQ(FindVeskColor(kOdd, MONO_WHITE), id);
  EXPECT_TRUE(IsSameColor(id, id));

  const HBITMAP first = BitmapOf({"r"}), second = BitmapOf({"g"});
  const ColorId pattern = CreateVeskPattern(first, nullptr, 1, 2);
  // Patterns are matched by their two numbers, not by their bitmap. The second bitmap is therefore
  // not taken up, and the id goes on giving the first.
  EXPECT_EQ(CreateVeskPattern(second, nullptr, 1, 2), pattern);
  EXPECT_EQ(GetVeskPattern(false, pattern), first);
  EXPECT_EQ(CreateVeskPattern(second, nullptr, 1, 3), pattern + 1);
  // Since others may share an id, setting a colour leaves the old id as it was and returns a new
  // one.
  EXPECT_EQ(SetVeskColor(id, kOther, MONO_BLACK), pattern + 2);

  DestroyVeskColor(id);
  ColorMgrTermMod();
  EXPECT_EQ(ColorOf(id), kOdd);
  EXPECT_EQ(GetVeskBrush(false, id), brush);
  // An id too large gets a real black brush, not null; for null BrushColor would give CLR_INVALID.
  EXPECT_EQ(BrushColor(GetVeskBrush(false, 999)), kBlack);
}

using ColorValueTest = DrawingTest;

TEST_F(ColorValueTest, EdgesAndPredefinedColours) {
  GlueColorTag shadow, hilite;
  GetShadowHiliteColors({600, 1200, 65535}, &shadow, &hilite);
  // The shadow is five sixths of each channel, cut to a whole number: 65535 * 5 / 6 = 54612.5
  // gives 54612.
  EXPECT_EQ(shadow, (GlueColorTag{500, 1000, 54612}));
  GetShadowHiliteColors(ColorOf(CMGR_FORMFACE), &shadow, &hilite);
  EXPECT_EQ(GlueColorToColorRef(shadow), GetSysColor(COLOR_BTNSHADOW));

  const std::pair<int, GlueColorTag> cases[] = {{0, {}},
                                                {3, {0xC000, 0xC000, 0xC000}},
                                                {17, {0xFFFF, 0xFFFF, 0xC000}},
                                                {22, Rgb(0x006600)},
                                                {29, Rgb(0xBABABA)},
                                                {30, {}}};
  for (const auto& [number, color] : cases)
    EXPECT_EQ(GetRGBForColor(VxEnumerations::PredefinedColorType{number}), color);
}

}  // namespace

namespace {

// Every system colour gets a colour of its own, so that a row that follows the wrong one shows.
COLORREF DistinctSystemColor(int index) { return RGB(10 * index, 100 + index, 250 - 3 * index); }

class WellKnownTableTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    WriteSetting("COLORS", "Classic", GetParam());
    WriteSetting("UIREFRESH", "LumatoggleTheme", "0");
    // The table uses indexes up to 20. The colours have to be in place before the manager starts,
    // and the formula stays within a byte throughout: index 20 gives RGB(200, 120, 190).
    for (int index = 0; index <= 20; ++index) Platform::SetSystemColor(index, DistinctSystemColor(index));
    ColorMgrInitMod();
  }
  EventRecorder log;
};
INSTANTIATE_TEST_SUITE_P(Classic, WellKnownTableTest, testing::Values("1"));
INSTANTIATE_TEST_SUITE_P(Managed, WellKnownTableTest, testing::Values("0"));

TEST_P(WellKnownTableTest, EveryIdHasItsColourAndMonoType) {
  // Either a system colour index or a colour as 0xRRGGBB, then whether the id is black on a mono device.
  struct Row {
    // Index 0 is a valid system colour, so kFixed is -1 to mark the rows that carry their own rgb.
    int system;
    uint32_t rgb;
    bool monoBlack;
  };
  constexpr int kFixed = -1;
  constexpr bool B = true, W = false;
  const auto S = [](int index, bool mono) { return Row{index, 0, mono}; };
  const auto H = [](uint32_t rgb, bool mono) { return Row{kFixed, rgb, mono}; };
  // The position in the table is the id. With six entries to a line, the seventh line starts at id
  // 36, and 0xDFF1D1 belongs to id 37.
  const Row table[] = {
      H(0x000000, B), S(16, B),       S(20, W),       S(15, W),       S(15, W),       S(16, W),
      S(20, W),       S(18, B),       S(3, B),        H(0xF9E9C6, W), H(0x008080, W), H(0x000080, B),
      S(5, W),        S(8, B),        H(0x0000FF, B), H(0xFF0000, B), H(0x0266FC, W), S(13, B),
      S(14, W),       S(17, B),       H(0xC3C3E1, W), H(0xBDD2D2, W), H(0xE0EFE0, W), H(0xD6F5EB, W),
      H(0xE1C5A8, W), H(0xE1C5A8, W), H(0xE1C5A8, W), S(8, B),        H(0xF0F5FA, W), S(15, W),
      S(15, W),       S(2, W),        S(9, W),        H(0xF0F5FA, W), H(0xF0F5FA, W), S(3, W),
      S(19, W),       H(0xDFF1D1, W), H(0xEEF5FA, W), H(0xFFFFFF, W), S(16, W),       H(0xEFEFEF, W),
      H(0xE0E0E0, W), S(15, W),       S(15, W),       S(8, W),        S(13, W),       S(5, W),
      S(5, W),        S(8, W),        S(15, W),       S(20, W),       S(20, W),       S(20, W),
      S(18, W),       S(8, W),        S(15, W),       S(15, W),       H(0x666666, W), S(15, W),
      H(0xE3EFFE, W), H(0x8A8A8A, W), H(0xC2C2C2, W), H(0x4E9E19, W), H(0xD1EAD0, W), H(0x717676, W),
      H(0x323232, W), H(0xACACAC, W), H(0x4D4D4D, W), H(0xC5C5C5, W), H(0x777777, W), H(0xF6F6F6, W),
      H(0xDDDDDD, W), H(0xEEEEEE, W), H(0x777777, W), H(0x777777, W), H(0x363636, W), H(0x282828, W),
      H(0x303030, W), H(0x323232, W), H(0xDDDDDD, W), H(0x666666, W), H(0x323232, W), H(0x2E2E2E, W),
      H(0xD4D4D4, W), H(0xF1F1F1, W), H(0xAAAAAA, W), H(0xD4D4D4, W), H(0xF1F1F1, W), H(0xF1F1F1, W),
      H(0xAEAEAE, W), H(0xD0DBE9, W), H(0xEAEAEA, W), H(0xCECECE, W), H(0xFFFFFF, W), H(0xEDEDED, W),
      H(0xFFFFFF, W), H(0xF3F3F3, W), H(0x5F8ED6, W), H(0xEFEFEF, W), H(0xFFFFFF, W), H(0xF5F5F5, W),
      H(0xFFFFFF, W), H(0x2E2E2E, W), H(0xE2E2E2, W), H(0xC9C9C9, W), H(0xEEEEEE, W), H(0xD1D1D1, W),
      H(0x80BE49, W), H(0xCACACA, W), H(0xEFEFEF, W), H(0x9F9F9F, W), H(0xC7C7C7, W), H(0xE2E2E2, W),
      H(0xC7C7C7, W), H(0xE2E2E2, W), H(0xE2E2E2, W), H(0xFFF200, W), H(0xFDFEEE, W), H(0xC9C9CB, W),
      H(0xFFFCB9, W), H(0x918B0B, W),
  };
  static_assert(std::size(table) == CMGR_LAST_DEFCOLOR + 1);

  EXPECT_THAT(log.Texts(), testing::IsEmpty());
  for (ColorId id = 0; id <= CMGR_LAST_DEFCOLOR; ++id) {
    SCOPED_TRACE(testing::Message() << "id " << id);
    const Row& row = table[id];
    GlueColorTag expected = Rgb(row.system == kFixed ? row.rgb : 0);
    // For example, id 1 follows index 16 and must read as RGB(160, 116, 202).
    if (row.system != kFixed) GlueColorRefToColor(DistinctSystemColor(row.system), &expected);
    // This id departs from its row: 0xF332 has two different bytes and cannot be written as
    // 0xRRGGBB.
    if (id == CMGR_NORMAL_SHADOW) expected = {0xF332, 0xF332, 0xF332};
    EXPECT_EQ(ColorOf(id), expected);
    EXPECT_EQ(ColorOf(id, true), Rgb(row.monoBlack ? 0x000000 : 0xFFFFFF));
  }
  // Spelled out in 16 bits, because the loop takes its expected values from Rgb and would not
  // notice an error shared with it.
  EXPECT_EQ(ColorOf(CMGR_MANCARD_TBARSHAD), (GlueColorTag{0, 0x8000, 0x8000}));
  EXPECT_EQ(ColorOf(CMGR_DATEPICK_HIGHLIGHT), (GlueColorTag{0x8000, 0xBEBE, 0x4949}));
}

using WellKnownLifecycleTest = DrawingTest;

TEST_F(WellKnownLifecycleTest, EveryBrushAndPenMadeIsDeletedAtTheEnd) {
  const ColorId pattern = CreateVeskPattern(BitmapOf({"rg"}), nullptr, 0, 0);
  const ColorId destroyed = CreateVeskColor(kOdd, MONO_BLACK);
  const ColorId changed = CreateVeskColor(kOther, MONO_WHITE);
  // The id in changed is the highest so far, so this makes tools for the well-known ids, the
  // pattern and both new colours.
  for (ColorId id = 0; id <= changed; ++id) {
    EXPECT_NE(GetVeskBrush(false, id), nullptr);
    EXPECT_NE(GetVeskPen(false, id), nullptr);
  }
  DeleteObject(GetUnmanagedBrush(pattern));
  DestroyVeskColor(destroyed);
  SetVeskColor(changed, kOdd, MONO_BLACK);
  // The change dropped the old brush; asking again gives the store a new one to delete at the end.
  GetVeskBrush(false, changed);
  Platform::SetSystemColor(COLOR_BTNFACE, RGB(1, 2, 3));
  ColorMgrUpdateColors();
  // Pens are requested once more after the refresh, so that those made after it also have to be
  // cleaned up.
  for (ColorId id = 0; id <= CMGR_LAST_DEFCOLOR; ++id) GetVeskPen(false, id);
}

}  // namespace
