/*
 * Holds the colours, patterns and named conditions that the host sets for the whole process, and
 * answers lookups of them. Host fills the scheme that VXScheme reads, while conditions go the
 * other way: AConstrictorManager sets them by handle and Host reads them by name. Text drawing and
 * two walks over window trees stand apart from that state.
 */
#include "vxhost/appearance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/painting.h"
#include "vxplatform/graphics/text.h"
#include "vxtools/drawing/imports/viewkit_appearance.h"

namespace {

struct Scheme {
  std::map<ColorId, GlueColorTag> colors;
  std::map<ColorId, std::string> patterns;
};

Scheme& TheScheme() {
  static Scheme scheme;
  return scheme;
}

struct Condition {
  std::string name;
  bool holds = false;
};

// A handle is an index.
std::vector<Condition>& Conditions() {
  // Entries are only appended, never removed or reordered, so a handle stays valid until the
  // process ends.
  static std::vector<Condition> conditions;
  return conditions;
}

auto FindCondition(std::string_view name) { return std::ranges::find(Conditions(), name, &Condition::name); }

}  // namespace

void Host::SetSchemeColor(ColorId id, GlueColorTag color) { TheScheme().colors[id] = color; }
// The bytes are copied with their length, so zeros among them survive and the caller's buffer may
// go.
void Host::SetSchemePattern(ColorId id, std::string_view packedDib) { TheScheme().patterns[id] = packedDib; }
void Host::ClearScheme() { TheScheme() = {}; }

const VXScheme& VXScheme::GetCurrentDesktopScheme() {
  // The object is only a way in: lookups read TheScheme at each call, so a reference kept by a
  // caller sees later changes.
  static const VXScheme scheme;
  return scheme;
}

HBITMAP VXScheme::GetPattern(ColorId id) const {
  const auto found = TheScheme().patterns.find(id);
  return found == TheScheme().patterns.end() ? nullptr : CreateDIBitmap(found->second.data());
}

bool VXScheme::GetRGBColor(ColorId id, GlueColorTag* color) const {
  const auto found = TheScheme().colors.find(id);
  // An unknown id leaves the caller's colour as it was.
  if (found == TheScheme().colors.end()) return false;
  *color = found->second;
  return true;
}

bool Host::ConditionHolds(std::string_view name) {
  const auto found = FindCondition(name);
  return found != Conditions().end() && found->holds;
}

AConstrictorManager& GetVXConstrictorManager() {
  static AConstrictorManager manager;
  return manager;
}

int AConstrictorManager::RegisterCondition(const char* name) {
  // For a new name the search ends at the end, whose index is the one that push_back fills: with
  // two conditions there, the third gets handle 2. A known name gets its old handle, and its state
  // is kept.
  const auto handle = FindCondition(name) - Conditions().begin();
  if (handle == std::ssize(Conditions())) Conditions().push_back({name});
  return static_cast<int>(handle);
}

void AConstrictorManager::SetCondition(int handle, bool holds) {
  if (handle >= 0 && handle < std::ssize(Conditions())) Conditions()[handle].holds = holds;
}

VXXPThemeAPI& VXXPThemeAPI::GetInstance() {
  static VXXPThemeAPI api;
  return api;
}

HRESULT VXXPThemeAPI::DrawThemeText(const VisualTheme* theme, HDC dc, int partId, int stateId,
                                    const wchar_t* text, int length, DWORD format, DWORD, const RECT* rect) {
  // SaveDC answers 0 when it fails, so that ends in the same error as a missing argument, before
  // the device context is changed.
  const int saved = theme && text && rect ? SaveDC(dc) : 0;
  if (!saved) return E_INVALIDARG;
  const auto color = theme->textColors.find({partId, stateId});
  if (color != theme->textColors.end()) SetTextColor(dc, color->second);
  SetBkMode(dc, TRANSPARENT);
  // DrawTextW may write to its rectangle, as with DT_CALCRECT, and the caller's is const.
  RECT box = *rect;
  DrawTextW(dc, text, length, &box, format);
  RestoreDC(dc, saved);
  return S_OK;
}

void TellWindowAndChildren(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SendMessageA(window, message, wParam, lParam);
  // The children are listed after the window has handled the message, so the list reflects what
  // its handler did to them.
  for (const HWND child : Platform::ChildWindows(window))
    TellWindowAndChildren(child, message, wParam, lParam);
}

void InvalWindowAndChildren(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  for (const HWND child : Platform::ChildWindows(window)) InvalWindowAndChildren(child);
}
