// GDrawDeviceType, through which all of the application draws.
//
//   GDrawUpdateDevice window(hwnd);
//   GDrawMemDevice device(&window, nullptr, true, false);  // Reaches the window when it ends.
//   device.SetFG(CMGR_LIST_BKGND);
//   device.FillRect(&row, 0, 0);
//
// A device lives on the stack for one painting or measurement; window_devices.h and memory_device.h have the
// kinds that can be made. It starts with the application's palette, the plain standard font, a transparent
// background mode, and text that hangs from the current position by its baseline. At its end it puts back the
// pen, brush, text colour and background colour that its first SetFG and SetBK replaced, and the palette, but
// not the font.
//
// A copy draws on the same device context, which is given back when the last of them ends.
//
// What draws in the foreground colour does nothing but log a failed check until one has been set, and so does
// a call that lacks an argument. Units are pixels. For the user-interface thread only.
#pragma once

#include <memory>

#include "vxplatform/graphics/gdiplus.h"
#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/text.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"
#include "vxtools/drawing/screen.h"
#include "vxtools/export.h"

struct VisualTheme;
using HTHEME = const VisualTheme*;

// Which part of a visual theme a text belongs to.
struct GDrawStyleInfoType {
  HTHEME theme = nullptr;  // Null for no theme.
  int partId = 0;
  int stateId = 0;
};

// What becomes of a text that does not fit.
enum DTClipTag : int {
  kClipEllipsisFirst = 0,
  kClipEllipsisMiddle = 1,
  kClipEllipsisLast = 2,
  kClipAsterisks = 3,  // For amounts, of which a part would mislead.
};

enum GDObjType : int { GDOBJ_TEXT = 0, GDOBJ_ICON = 1, GDOBJ_BITMAP = 2, GDOBJ_WIDETEXT = 3 };

enum PolyFillGradientTypeTag : int { kGradientLinear = 0, kGradientMirrored = 1 };

namespace VxEnumerations {

// Any other value is kJustBottomRight.
enum FieldJustType : int {
  kJustBottomLeft = 0,
  kJustBottomCenter = 1,
  kJustBottomRight = 2,
  kJustMiddleLeft = 5,
  kJustMiddleCenter = 6,
  kJustMiddleRight = 7,
};

}  // namespace VxEnumerations

// What a mask for DrawTransparentBitmap is until it has been made.
inline const HBITMAP kMaskNotMade = reinterpret_cast<HBITMAP>(intptr_t{-1});

struct GDrawSaveContext {
  int savedDC;
  ColorId foreground;
  ColorId background;
};

class VXTOOLS_API GDrawDeviceType {
 public:
  GDrawDeviceType(const GDrawDeviceType&) = default;
  GDrawDeviceType& operator=(const GDrawDeviceType&) = default;
  virtual ~GDrawDeviceType();

  // ---- State. A setter answers what it replaced.

  HDC GetDC() const { return m_Device; }
  bool IsMono() const { return m_mono; }
  // The screen's colour class (screen.h): 1, 4 or 8, the same for every device. It says nothing of the
  // bitmap that a memory device draws into, which may well be monochrome.
  int16_t PixelDepth() const;
  void GetPixRatio(int16_t* x, int16_t* y) const;  // Pixels an inch. Either may be null.

  // The foreground is the colour of the pen, the brush and text. Both ids start as 0, so a first SetBK(0)
  // does nothing.
  ColorId SetFG(ColorId id);
  ColorId SetBK(ColorId id);
  ColorId GetFG() const { return m_foreground; }
  ColorId GetBK() const { return m_background; }

  // Applies both colours again, after they or the device context were changed behind the device's back.
  void SyncColors();

  // The colour that an id has on this device.
  void ColorToGlueColor(ColorId id, GlueColorTag* color) const;

  HPEN ChangePen(HPEN pen) { return SetPen(pen); }  // It stays the caller's.
  void GetPen();                                    // Selects the device's pen for a moment, to no effect.
  HFONT SetFont(HFONT font);
  HFONT GetFont() const;
  int16_t SetDrawMode(int16_t mode);  // R2_COPYPEN and its kin.
  int16_t SetBkMode(int16_t mode);

  // For devices on windows; on others they do nothing.
  virtual void ValidateRect(RECT* rect);
  virtual void AlignBrush(HBRUSH brush);

  // ---- Clipping

  void SetClipRgn(HRGN region);
  int GetClipBox(RECT* box) const;
  void IntersectClipRect(const RECT& rect);
  void IntersectClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
  void ExcludeClipRect(const RECT* rect);
  void ExcludeClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom);

  // Saves the whole state of the device context and both colour ids; null on failure. Restoring frees
  // `saved`.
  GDrawSaveContext* SaveClipRgn();
  void RestoreClipRgn(GDrawSaveContext* saved);

  // ---- Fills and frames. Without a brush they use the foreground, and fills tile it if it is a pattern.

  virtual void FillRect(const RECT* rect, HBRUSH brush);
  virtual void FillRect(const RECT* rect, int16_t xOffset, int16_t yOffset);
  virtual void FillPolygon(const Point* points, int16_t count, HBRUSH brush);
  virtual void FillPolygon(const Point* points, int16_t count);

  // The point (0, 0) shows the pixel of the HBITMAP `bitmap` at the offsets, so neighbouring fills line up.
  virtual void FillRectPattern(const RECT* rect, void* bitmap, int16_t xOffset, int16_t yOffset);
  virtual void FillPolygonPattern(const Point* points, int16_t count, void* bitmap);

  // Fills with the device's background colour, or else with CMGR_DEFBK.
  virtual void EraseRect(RECT* rect, bool useBackground);

  void FrameRect(const RECT* rect);
  void FramePolygon(const Point* points, int16_t count);  // Not closed.

  // Goes through the right and bottom edges, which FrameRect stays inside of.
  void FrameTrueRect(const RECT* rect, HPEN pen, int16_t drawMode);

  // Each takes itself away when it is drawn again.
  void InvertRect(RECT* rect);
  void HiliteRect(RECT* rect) { InvertRect(rect); }
  void DrawFocusRect(RECT* rect);

  // A bar in two pairs of colours that meet at `splitX`, with `text`, if there is one, centred across both.
  void DrawPercentBar(RECT* rect, int16_t splitX, const char* text, ColorId leftBack, ColorId leftText,
                      ColorId rightBack, ColorId rightText);

  // ---- Lines. A pattern foreground draws none.

  void MoveTo(int16_t x, int16_t y);
  void LineTo(int16_t x, int16_t y);              // Without its end point.
  void HLine(int16_t x1, int16_t y, int16_t x2);  // With both.
  void VLine(int16_t x, int16_t y1, int16_t y2);

  // Indicator lines are dashed, and take themselves away when they are drawn again. All lines are such
  // between SetUpIndLine and ResetIndLine.
  void HIndLine(int16_t x1, int16_t y, int16_t x2);
  void VIndLine(int16_t x, int16_t y1, int16_t y2);
  void SetUpIndLine();
  void ResetIndLine();

  // Along the ellipse in `bounds`, between the rays through two points. `direction` is AD_CLOCKWISE or
  // AD_COUNTERCLOCKWISE.
  bool Arc(RECT bounds, Point start, Point end, int direction);

  // A smooth line from the current position to an arc and along it, counter-clockwise in degrees. The
  // position moves to its end.
  bool AngleArc(Point center, int radius, float startAngle, float sweepAngle);

  // ---- Text. A count of -1 means up to the NUL; formats are the DT_ flags.

  // These answer how far below the top of `rect` the text ends. A single line is cut to 512 characters.
  // Themed text is always drawn up to its NUL, and answers 0.
  int16_t DrawTextA(const char* text, int16_t count, RECT* rect, UINT format,
                    GDrawStyleInfoType* style = nullptr);
  int16_t DrawTextW(const wchar_t* text, int16_t count, RECT* rect, UINT format,
                    GDrawStyleInfoType* style = nullptr);

  // Shortens the text to the width of `rect`, give or take part of a character. Draws nothing, and answers 0,
  // when there is no room even for the ellipsis.
  int16_t DrawTextClip(const char* text, int16_t count, RECT* rect, UINT format, DTClipTag clip);

  void TextInBox(RECT* rect, VxEnumerations::FieldJustType just, const char* text,
                 GDrawStyleInfoType* style = nullptr, bool endEllipsis = false);
  void DrawString(const char* text);  // At the current position, which moves on.
  bool ExtTextOutA(int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                   const int* advances);
  bool SetTextJustification(int extra, int breaks);

  // ---- Measuring, in the current font unless one is given

  int16_t TextWidth(const char* text, int16_t count);
  int16_t stringwidth(const char* text);
  int16_t TextHeight(const char* text);
  int32_t TextExtent(const char* text, HFONT font);  // The height in the high half, the width in the low.
  bool GetTextExtent(const char* text, int count, SIZE* size);

  // Of the text wrapped between words.
  int16_t TextHeight(const char* text, int16_t width);
  void MultiLineTextWidthAndHeight(const char* text, int16_t maxWidth, int16_t* width, int16_t* height);

  // How many characters fit into a width that is given in a form's units.
  int TextExtentConsideringFont(const char* text, int formPosition, HFONT font);

  bool GetTextMetricsA(TEXTMETRICA* metrics);
  int16_t AvgCharWidth();
  int16_t FontHeight();

  // Any of the pointers may be null.
  void GetFontInfo(int16_t* ascent, int16_t* descent, int16_t* externalLeading, int16_t* height,
                   int16_t* averageWidth, int16_t* maxWidth);

  // ---- Icons and bitmaps

  // An icon of nothing but greys would be lost on a dark window, so there it gets a white box behind it.
  bool DrawIcon(int16_t x, int16_t y, HICON icon);
  bool DrawIconEx(int16_t x, int16_t y, HICON icon, int16_t width, int16_t height, HBRUSH background,
                  UINT flags);

  void DrawBitmap(HBITMAP bitmap, const RECT* rect);  // As much as fits, from its top left.
  void DrawDIBitmap(void* dib, HPALETTE palette,
                    const RECT* rect);  // All of it. Null is the current palette.

  // Draws `source` (null: all) of a bitmap, or with `isDib` of a packed DIB, without the pixels that have the
  // colour of its top-left one. `*mask` starts as kMaskNotMade and is then the caller's, to pass again with
  // the same bitmap and in the end to delete.
  void DrawTransparentBitmap(HBITMAP bitmap, HBITMAP* mask, int16_t x, int16_t y, bool isDib,
                             const RECT* source);

  void GetBitmapSize(HBITMAP bitmap, Point* size);

  // New bitmaps for the caller to delete; null on failure. A stretch mode of 0 is the default one.
  HBITMAP ResizeBitmap(HBITMAP bitmap, const Point* size, int stretchMode);
  HBITMAP SaveBackground(const RECT* rect);

  // ---- The disabled look
  //
  // Embosses whatever is not white, and in a bitmap not the colour at (1, 1), as far as it lies in `rect`.
  // The device context is left with black text on white. The last argument is not used.

  int16_t DrawTextGray(const char* text, int16_t count, const RECT* rect, UINT format, int16_t = 0);
  int16_t DrawTextGrayW(const wchar_t* text, int16_t count, const RECT* rect, UINT format, int16_t = 0);
  void DrawIconGray(int16_t x, int16_t y, const RECT* rect, HICON icon, int16_t = 0);
  void DrawBitmapGray(int16_t x, int16_t y, const RECT* rect, HBITMAP bitmap, int16_t = 0);

  // ---- Smooth shapes. An outline goes through the right and bottom edges of its rectangle.

  // Appends a rounded rectangle to `path`; nothing for a negative radius.
  static void CreateRectPath(Gdiplus::GraphicsPath& path, const RECT& rect, int radius);
  static void CovertRectF2Rect(const Gdiplus::RectF& from, RECT& to);

  // Fills a rounded rectangle and then outlines it. Either tool may be null.
  void DrawRect(const RECT& rect, int radius, const Gdiplus::Pen* pen, const Gdiplus::Brush* brush);

  // The rectangle of the Lumatoggle look: a fill that runs from `fillStart` down to `fillEnd`, two borders
  // and a line below. Parts in kColorNone are left out. `rect` loses its last row to a bottom line, and a
  // pixel on every side to an inner border.
  void LtDrawRect(RECT& rect, int16_t radius, ColorId border, ColorId fillStart, ColorId fillEnd,
                  ColorId innerBorder, ColorId bottomLine);

  // In the foreground colour.
  bool FillRoundedRect(const RECT& rect, float radius);
  bool FillRoundedPolygon(const Point* vertices, int16_t count, float radius);

  // Outlines first, so the fill covers the inner half of the line. Either tool may be null.
  bool FillRoundedPolygon(const Point* vertices, int16_t count, float radius, const Gdiplus::Pen* pen,
                          const Gdiplus::Brush* brush);

  // From `first` at one point to `second` at the other, or when mirrored half-way there; beyond them it
  // repeats.
  bool FillPolygonGradient(const Point* points, int16_t count, Point from, Point to, GlueColorTag first,
                           GlueColorTag second, PolyFillGradientTypeTag type);

  // The ellipse in `rect`: solid out to `focus` of its size, and from there fading to nothing.
  bool RadialGradient(RECT rect, GlueColorTag center, double focus);

  // ---- Shadows

  // The ring between two rounded rectangles: solid, or a shade that fades outwards. A remote session goes
  // without the second.
  void DrawShadowRect(const RECT& inner, const RECT& outer, int radius, ColorId color);
  void DrawGradientShadow(const RECT& inner, const RECT& outer, int radius);

  // CreateShadow(icon, iconHeight) with its top left at (x, y): despite its name, the last is the blur
  // radius.
  bool DrawDropShadow(int16_t x, int16_t y, HICON icon, int16_t iconHeight);

 protected:
  GDrawDeviceType();

  virtual void InitDevice(HDC dc);
  virtual void TermDevice();  // Puts back what the device replaced.
  virtual ColorId _SetFG(ColorId id);
  virtual ColorId _SetBK(ColorId id);
  virtual HPEN SetPen(HPEN pen);

  // Makes `pen` like the device context's. False for a style that has no smooth form.
  bool GetPen(Gdiplus::Pen& pen) const;

  int16_t DrawTextImpl(GDObjType objType, const void* text, int16_t count, RECT* rect, UINT format,
                       GDrawStyleInfoType* style);

  // `object` is the address of a text or the handle of an icon or bitmap.
  int16_t DrawObjectDisabled(GDObjType type, int16_t x, int16_t y, const RECT* rect, intptr_t object,
                             int16_t count, UINT format, int16_t);

  HDC m_Device = nullptr;

  // Shared by all copies. The last to end calls TermDevice, and then this one's deleter gives the context
  // back.
  std::shared_ptr<void> m_loan;

  bool m_fgInited = false;
  HFONT m_savedFont = nullptr;  // The first that SetFont replaced, for a derived class that wants it back.

 private:
  COLORREF ColorRefOf(ColorId id) const;
  void DrawLineTo(int x, int y);

  bool m_mono = false;
  ColorId m_foreground = kColorDefault;
  ColorId m_previousForeground = kColorDefault;
  ColorId m_background = kColorDefault;
  HPEN m_pen = nullptr;
  HBRUSH m_foregroundBrush = nullptr;

  // What TermDevice puts back.
  HPEN m_savedPen = nullptr;
  HBRUSH m_savedBrush = nullptr;
  HPALETTE m_savedPalette = nullptr;
  COLORREF m_savedTextColor = CLR_INVALID;
  COLORREF m_savedBackgroundColor = CLR_INVALID;
  bool m_backgroundSaved = false;

  // What ResetIndLine puts back.
  struct {
    int16_t drawMode = 0;
    ColorId foreground = kColorDefault;
    HPEN pen = nullptr;
  } m_beforeIndicator;
};

// Creates `rich` if the device has more than sixteen colours, and otherwise `poor`.
VXTOOLS_API ColorId CreateVesk256Color(GDrawDeviceType* device, GlueColorTag rich, GlueColorTag poor,
                                       MonoColorType mono);

// Call when the application ends. From then on devices take no notice of changes to the window colour.
VXTOOLS_API void GDrawDevTermMod();
