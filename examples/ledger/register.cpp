// Drawing: a window that paints an account's register, saved as a picture.
#include <fmt/core.h>

#include <algorithm>
#include <string>

#include "chapters.h"
#include "icons.h"
#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/memory_device.h"
#include "vxtools/drawing/window_devices.h"
#include "vxtools/values/money_text.h"

namespace {

using namespace VxEnumerations;

constexpr struct Entry {
  const char *date, *number, *payee, *account, *amount;
  bool cleared;
} kEntries[] = {
    {"06/01/2024", "", "Opening balance", "Owner's Equity", "18250.00", true},
    {"06/03/2024", "1041", "Harbor Point Properties", "Rent", "-2400.00", true},
    {"06/05/2024", "DEP", "Alder Joinery", "Accounts Receivable", "12480.00", true},
    {"06/07/2024", "1042", "Northwestern Timber, Veneer and Hardware Supply Cooperative",
     "Cost of Goods Sold:Materials:Hardwood", "-5318.42", true},
    {"06/10/2024", "EFT", "City Light & Water", "Utilities:Electricity", "-412.77", true},
    {"06/14/2024", "EFT", "Payroll, 1 to 15 June", "Payroll Expenses:Wages", "-8764.15", true},
    {"06/17/2024", "DEP", "Birch & Daughters", "Accounts Receivable", "1150.45", true},
    {"06/19/2024", "1043", "M\xFCller Saw Sharpening", "Repairs and Maintenance:Equipment", "-186.00", true},
    {"06/21/2024", "1044", "Tri-County Mutual Insurance Company of the Pacific Northwest",
     "Insurance:Liability", "-1092.50", true},
    {"06/24/2024", "DEP", "Caf\xE9 Cedar", "Accounts Receivable", "86.20", false},
    {"06/26/2024", "1045", "Juniper Freight", "Shipping and Delivery", "-640.90", false},
    {"06/28/2024", "DEP", "Larch Street Library", "Customer Deposits", "7500.00", false},
};
constexpr int kSelectedEntry = 6;

constexpr struct Column {
  const char* title;
  int left, right;
  UINT alignment;
  DTClipTag clip;
} kColumns[] = {
    {"DATE", 42, 124, DT_LEFT, kClipEllipsisLast},   {"NO.", 132, 176, DT_LEFT, kClipEllipsisLast},
    {"PAYEE", 184, 420, DT_LEFT, kClipEllipsisLast}, {"ACCOUNT", 436, 620, DT_LEFT, kClipEllipsisMiddle},
    {"PAYMENT", 660, 742, DT_RIGHT, kClipAsterisks}, {"DEPOSIT", 750, 836, DT_RIGHT, kClipAsterisks},
    {"BALANCE", 844, 938, DT_RIGHT, kClipAsterisks},
};
constexpr int kTickColumn = 626;

constexpr RECT kPage = {0, 0, 980, 640};
constexpr RECT kHeader = {24, 22, 956, 110};
constexpr RECT kTable = {24, 178, 956, 574};
constexpr int kTitleHeight = 33;
constexpr int kRowHeight = 30;

HFONT Font(int points, int weight) { return GlueGetFont(LumatoggleFontSize{points}, weight, kFontPlain); }

class Register {
 public:
  ~Register() {
    for (const HICON icon : {m_bank, m_plus, m_tick, m_printer}) DestroyIcon(icon);
    for (const ColorId color : {m_navy, m_blue, m_stripe, m_mist, m_green}) DestroyVeskColor(color);
  }

  void Paint(GDrawDeviceType& device) const {
    device.SetFG(CMGR_PICK_BACKGROUND);
    device.FillRect(&kPage, 0, 0);
    PaintToolbar(device);
    PaintHeader(device, PaintTable(device));
    PaintProgress(device);
  }

 private:
  static void Write(GDrawDeviceType& device, RECT box, FieldJustType just, HFONT font, ColorId color,
                    const std::string& text) {
    device.SetFont(font);
    device.SetFG(color);
    device.TextInBox(&box, just, text.c_str());
  }

  static void WriteCell(GDrawDeviceType& device, const Column& column, const RECT& row,
                        const std::string& text) {
    RECT cell = {column.left, row.top, column.right, row.bottom};
    device.DrawTextClip(text.c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | column.alignment,
                        column.clip);
  }

  void PaintHeader(GDrawDeviceType& device, const BalType& balance) const {
    RECT rect = kHeader;
    device.DrawGradientShadow({rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom},
                              {rect.left - 2, rect.top, rect.right + 3, rect.bottom + 8}, 14);
    device.LtDrawRect(rect, 10, m_navy, m_blue, m_navy, kColorNone, kColorNone);
    device.DrawDropShadow(43, 48, m_bank, 4);
    device.DrawIcon(46, 50, m_bank);
    Write(device, {94, 40, 600, 68}, kJustMiddleLeft, Font(20, FW_BOLD), kColorWhite, "Business Checking");
    Write(device, {95, 70, 600, 90}, kJustMiddleLeft, GetVeskFontPlain(), m_mist,
          "Sorrel Woodworks  \x95  Account 1010  \x95  June 2024");
    Write(device, {600, 40, 936, 58}, kJustMiddleRight, Font(10, FW_BOLD), m_mist, "ENDING BALANCE");
    Write(device, {600, 58, 936, 92}, kJustMiddleRight, Font(24, FW_BOLD), kColorWhite,
          MoneyText(balance, kMoneyCurrencySymbol));
  }

  void PaintToolbar(GDrawDeviceType& device) const {
    PaintButton(device, {24, 132, 172, 163}, m_plus, "New transaction", true);
    PaintButton(device, {182, 132, 292, 163}, m_tick, "Reconcile", true);
    PaintButton(device, {302, 132, 426, 163}, m_printer, "Print checks", false);
    Write(device, {600, 132, 954, 164}, kJustMiddleRight, GetVeskFontPlain(), CMGR_LABEL_FORMS,
          fmt::format("{} transactions, sorted by date", std::size(kEntries)));
  }

  static void PaintButton(GDrawDeviceType& device, RECT rect, HICON icon, const char* label, bool enabled) {
    const RECT iconBox = {rect.left + 4, rect.top, rect.left + 36, rect.bottom};
    const RECT labelBox = {rect.left + 36, rect.top + 1, rect.right, rect.bottom};
    const auto x = static_cast<int16_t>(iconBox.left), y = static_cast<int16_t>(iconBox.top);
    device.LtDrawRect(rect, 5, enabled ? CMGR_SL_NORMAL_BORDER : CMGR_GROUPBOX_BORDER,
                      CMGR_SL_NORMAL_FILL_START,
                      enabled ? CMGR_SL_NORMAL_FILL_END : CMGR_SL_DISABLED_FILL_END, kColorNone, kColorNone);
    if (enabled) {
      device.DrawIcon(x, y, icon);
    } else {
      device.DrawIconGray(x, y, &iconBox, icon);
    }
    Write(device, labelBox, kJustMiddleLeft, GetVeskFontPlain(),
          enabled ? CMGR_PICK_FONT : CMGR_LIST_HDR_TEXT, label);
  }

  // Answers the ending balance.
  BalType PaintTable(GDrawDeviceType& device) const {
    RECT frame = kTable;
    device.LtDrawRect(frame, 6, CMGR_DATEPICK_BORDER, kColorWhite, kColorNone, kColorNone, kColorNone);
    RECT row = {kTable.left + 1, kTable.top + 1, kTable.right, kTable.top + kTitleHeight};
    device.SetFont(Font(10, FW_BOLD));
    device.SetFG(CMGR_LIST_OUTLINE);
    for (const Column& column : kColumns) WriteCell(device, column, row, column.title);
    device.SetFG(CMGR_DATEPICK_BORDER);
    device.HLine(kTable.left, kTable.top + kTitleHeight - 1, kTable.right);

    BalType balance = BalType::Zero(kBalMoney);
    for (int i = 0; i < std::ssize(kEntries); ++i) {
      row = {row.left, row.bottom, row.right, row.bottom + kRowHeight};
      if (i % 2 == 0) {
        device.SetFG(i == kSelectedEntry ? ColorId{CMGR_LIST_SECONDARY_HILITE} : m_stripe);
        device.FillRect(&row, 0, 0);
      }
      PaintEntry(device, row, kEntries[i], balance);
    }
    return balance;
  }

  void PaintEntry(GDrawDeviceType& device, const RECT& row, const Entry& entry, BalType& balance) const {
    const BalType amount = BalType::String2Dollar(entry.amount);
    balance = BalAdd(balance, amount);
    const std::string size = MoneyText(amount, kMoneyAbsolute);
    const std::pair<std::string, ColorId> cells[] = {
        {entry.date, CMGR_LABEL_FORMS},
        {entry.number, CMGR_LABEL_FORMS},
        {entry.payee, CMGR_GROUPBOX_FONT_COLOR},
        {entry.account, CMGR_LABEL_FORMS},
        {amount.IsPositive() ? "" : size, CMGR_GROUPBOX_FONT_COLOR},
        {amount.IsPositive() ? size : "", m_green},
        {MoneyText(balance), m_navy}};
    for (size_t i = 0; i < std::size(cells); ++i) {
      device.SetFont(i + 1 == std::size(cells) ? GetVeskFontBold() : GetVeskFontPlain());
      device.SetFG(cells[i].second);
      WriteCell(device, kColumns[i], row, cells[i].first);
    }
    if (entry.cleared) device.DrawIcon(kTickColumn, static_cast<int16_t>(row.top - 1), m_tick);
  }

  static void PaintProgress(GDrawDeviceType& device) {
    const auto cleared = static_cast<int>(std::ranges::count(kEntries, true, &Entry::cleared));
    const int percent = 100 * cleared / static_cast<int>(std::size(kEntries));
    Write(device, {26, 594, 600, 616}, kJustMiddleLeft, GetVeskFontPlain(), CMGR_LABEL_FORMS,
          fmt::format("{} of {} transactions have cleared the bank", cleared, std::size(kEntries)));

    RECT bar = {660, 594, 957, 616};
    device.SetFont(Font(10, FW_BOLD));
    device.DrawPercentBar(&bar, static_cast<int16_t>(bar.left + (bar.right - bar.left) * percent / 100),
                          fmt::format("{}% cleared", percent).c_str(), CMGR_LIST_PRIMARY_HILITE, kColorWhite,
                          CMGR_PICK_BORDER, CMGR_PICK_FONT);
  }

  ColorId m_navy = CreateVeskColor2(0x17, 0x3A, 0x63);
  ColorId m_blue = CreateVeskColor2(0x2F, 0x6D, 0xB0);
  ColorId m_stripe = CreateVeskColor2(0xF3, 0xF7, 0xFC);
  ColorId m_mist = CreateVeskColor2(0xC9, 0xDD, 0xF3);
  ColorId m_green = CreateVeskColor2(0x2B, 0x7A, 0x1E);
  HICON m_bank = MakeIcon(IconShape::kBank, 0xFFFFFF);
  HICON m_plus = MakeIcon(IconShape::kPlus, 0x2F6DB0);
  HICON m_tick = MakeIcon(IconShape::kTick, 0x4E9E19);
  HICON m_printer = MakeIcon(IconShape::kPrinter, 0x2F6DB0);
};

LRESULT RegisterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  const Register view;
  GDrawUpdateDevice screen(window);
  GDrawMemDevice buffer(&screen, nullptr, true, false);
  view.Paint(buffer);
  return 0;
}

}  // namespace

void PaintRegister() {
  PrintHeading("The register");
  const HWND window =
      Platform::MakeWindow({.title = "Register", .rect = kPage, .procedure = RegisterProcedure});
  UpdateWindow(window);
  Require(Platform::SavePng(GDrawDevice(window).GetDC(), "register.png"), "the picture cannot be saved");
  PrintLine(fmt::format("Painted {} transactions into register.png.", std::size(kEntries)));

  DestroyWindow(window);
}
