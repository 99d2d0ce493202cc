/*
 * Keeps a table of window records by handle and builds the window calls on it: creation,
 * destruction, parentage, text, style, visibility and sending. Calls hold a shared reference to
 * the record they look up, so it stays alive even if the window is destroyed meanwhile.
 * SendMessageA runs the window's procedure or, without one, DefWindowProcA. The mutex covers the
 * table, not the fields inside the records.
 */
#include "vxplatform/desktop/window.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "desktop/handles.h"
#include "desktop/window_record.h"
#include "graphics/default_painting.h"
#include "vxplatform/mutex.h"

namespace Platform {
namespace {

constexpr uintptr_t kDesktopSerial = 1;

class WindowTable {
 public:
  WindowTable() {
    m_records[kDesktopSerial] = std::make_shared<WindowRecord>();
    // GetDesktopWindow only computes a handle. A call that looked a window up here would need the
    // table that is still being built.
    m_records[kDesktopSerial]->frameworkObject.m_hWnd = GetDesktopWindow();
  }

  HWND Add(std::shared_ptr<WindowRecord> record) {
    const MutexLock lock(m_mutex);
    // Serials only grow, so an old handle never comes to mean a newer window. The first one after
    // the desktop is 2.
    m_records[++m_lastSerial] = std::move(record);
    return HandleOf<HWND>(m_lastSerial);
  }

  void Remove(HWND window) {
    const MutexLock lock(m_mutex);
    m_records.erase(SerialOf(window));
  }

  std::shared_ptr<WindowRecord> Find(HWND window) {
    const MutexLock lock(m_mutex);
    const auto found = m_records.find(SerialOf(window));
    return found == m_records.end() ? nullptr : found->second;
  }

  std::vector<HWND> TopLevelWindows() {
    const MutexLock lock(m_mutex);
    std::vector<HWND> windows;
    for (const auto& [serial, record] : m_records) {
      // An owned window without the child style counts as top-level.
      if (serial != kDesktopSerial && !record->IsChild()) windows.push_back(HandleOf<HWND>(serial));
    }
    return windows;
  }

 private:
  Mutex m_mutex;
  std::map<uintptr_t, std::shared_ptr<WindowRecord>> m_records VX_GUARDED_BY(m_mutex);
  uintptr_t m_lastSerial VX_GUARDED_BY(m_mutex) = kDesktopSerial;
};

// Never destroyed: other libraries' statics may still close their windows while the process ends.
WindowTable& Windows() {
  static WindowTable& table = *new WindowTable;
  return table;
}

std::atomic<HWND> foregroundWindow;

// Null for a missing record as well as for an unsupported index, so callers need one check.
DWORD* StyleWord(WindowRecord* record, int index) {
  if (!record) return nullptr;
  if (index == GWL_STYLE) return &record->style;
  return index == GWL_EXSTYLE ? &record->extendedStyle : nullptr;
}

}  // namespace

std::shared_ptr<WindowRecord> FindWindowRecord(HWND window) { return Windows().Find(window); }

// Climbs only while the window is a child. A button in a dialog that the main window owns is
// within the dialog but not within the main window.
bool IsWithin(HWND window, HWND ancestor) {
  if (window == ancestor) return true;
  const auto record = FindWindowRecord(window);
  return record && record->IsChild() && IsWithin(record->parent, ancestor);
}

HWND MakeWindow(WindowDescription description) {
  const auto parent = FindWindowRecord(description.parent);
  const bool needsParent = description.parent || (description.style & WS_CHILD);
  // A parent on its way out is refused because DestroyWindow walks a copy of its dependants, and a
  // late one would be missed. A child without a parent is refused too.
  if (needsParent && (!parent || parent->beingDestroyed)) return nullptr;

  const auto record = std::make_shared<WindowRecord>(WindowRecord{std::move(description)});
  // Messages posted to the window from any thread go to the thread that creates it.
  record->queue = CurrentQueue();
  const HWND window = Windows().Add(record);
  record->frameworkObject.m_hWnd = window;
  if (parent) parent->dependants.push_back(window);
  return window;
}

std::vector<HWND> ChildWindows(HWND parent) {
  if (parent == GetDesktopWindow()) return Windows().TopLevelWindows();
  const auto record = FindWindowRecord(parent);
  if (!record) return {};

  std::vector<HWND> children = record->dependants;
  // Dependants include owned windows; only true children stay.
  std::erase_if(children, [parent](HWND window) { return !IsWithin(window, parent); });
  return children;
}

std::string WindowText(HWND window) {
  const auto record = FindWindowRecord(window);
  return record ? record->title : std::string();
}

}  // namespace Platform

using Platform::FindWindowRecord;

// The object lives inside the record, so the pointer must not be kept beyond the window's life.
CWnd* CWnd::FromHandle(HWND window) {
  const auto record = FindWindowRecord(window);
  return record ? &record->frameworkObject : nullptr;
}

BOOL DestroyWindow(HWND window) {
  const auto record = FindWindowRecord(window);
  // Marks the window at once, so a second call, for example from its own WM_DESTROY handler,
  // returns FALSE instead of recursing.
  if (!record || window == GetDesktopWindow() || std::exchange(record->beingDestroyed, true)) return FALSE;

  // Sent while the window and its dependants are still in the table, so the handler can use them
  // all.
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Walks a copy, because each dependant erases itself from the original list as it goes.
  for (const HWND dependant : std::vector(record->dependants)) DestroyWindow(dependant);
  if (const auto parent = FindWindowRecord(record->parent)) std::erase(parent->dependants, window);
  Platform::Windows().Remove(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return FindWindowRecord(window) != nullptr; }

HWND GetDesktopWindow() { return Platform::HandleOf<HWND>(Platform::kDesktopSerial); }

HWND GetParent(HWND window) {
  const auto record = FindWindowRecord(window);
  return record ? record->parent : nullptr;
}

int GetDlgCtrlID(HWND window) {
  const auto record = FindWindowRecord(window);
  return record ? record->id : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  const std::vector<HWND> children = Platform::ChildWindows(parent);
  // Searches direct children in the order of their creation; the first match wins.
  const auto found = std::ranges::find(children, id, GetDlgCtrlID);
  return found == children.end() ? nullptr : *found;
}

HWND GetForegroundWindow() {
  const HWND window = Platform::foregroundWindow;
  // Destroying a window does not clear the stored handle, so it is checked on each read.
  return IsWindow(window) ? window : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  Platform::foregroundWindow = window;
  return TRUE;
}

int GetWindowTextA(HWND window, char* text, int size) {
  if (size <= 0) return 0;
  // Leaves room for the terminator: "Hello" with a size of 4 becomes "Hel" and returns 3.
  const size_t length = Platform::WindowText(window).copy(text, size - 1);
  text[length] = '\0';
  return static_cast<int>(length);
}

BOOL SetWindowTextA(HWND window, const char* text) {
  const auto record = FindWindowRecord(window);
  if (record) record->title = text ? text : "";
  return record != nullptr;
}

LONG GetWindowLongA(HWND window, int index) {
  const auto record = FindWindowRecord(window);
  const DWORD* word = Platform::StyleWord(record.get(), index);
  return word ? static_cast<LONG>(*word) : 0;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  const auto record = FindWindowRecord(window);
  DWORD* word = Platform::StyleWord(record.get(), index);
  // Returns the old word, so 0 can mean either failure or a word that was 0.
  return word ? static_cast<LONG>(std::exchange(*word, static_cast<DWORD>(value))) : 0;
}

BOOL ShowWindow(HWND window, int command) {
  const auto record = FindWindowRecord(window);
  if (!record) return FALSE;

  // The window's own bit, whatever its parents show.
  const bool wasVisible = record->style & WS_VISIBLE;
  switch (command) {
    case SW_HIDE: record->style &= ~WS_VISIBLE; break;
    case SW_MINIMIZE: record->style |= WS_VISIBLE | WS_MINIMIZE; break;
    case SW_RESTORE: record->style = (record->style | WS_VISIBLE) & ~WS_MINIMIZE; break;
    // Other commands just show the window and leave a minimized one minimized.
    default: record->style |= WS_VISIBLE;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  const auto record = FindWindowRecord(window);
  // A child shows only if its parents do, up to the top-level window; that window's owner is not
  // asked.
  return record && (record->style & WS_VISIBLE) && (!record->IsChild() || IsWindowVisible(record->parent));
}

BOOL IsIconic(HWND window) {
  const auto record = FindWindowRecord(window);
  return record && record->IsIconic();
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto record = FindWindowRecord(window);
  // Runs on the calling thread, whichever thread made the window. `record` keeps the procedure
  // alive if the call destroys the window.
  if (record && record->procedure) return record->procedure(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window with its own procedure gets these defaults only when that procedure calls here.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto record = FindWindowRecord(window);
  if (!record) return 0;

  switch (message) {
    case WM_CLOSE: DestroyWindow(window); break;
    case BM_SETCHECK: record->checkState = static_cast<LRESULT>(wParam); break;
    case BM_GETCHECK: return record->checkState;
    default: return Platform::PaintByDefault(window, message, wParam, lParam);
  }
  return 0;
}
