/*
 * Lets painting code draw into an off-screen bitmap that reaches the target in one step, which
 * avoids flicker. CreateMemDevice picks the area, makes the buffer and points the device at it; if
 * there is no window or no resources, the device draws on the target directly. The buffer's
 * destructor does the copying, when the last holder of m_loan lets go. StretchOutputToThisDevice
 * can send the picture elsewhere and cancel that copy, and RenderWindowIntoBitmap has a window
 * paint itself into the device.
 */
#include "vxtools/drawing/memory_device.h"

#include <utility>

#include "drawing/scoped_gdi.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/blit.h"

namespace {

// The window that RenderWindowIntoBitmap is rendering. Its painting code gets a memory context, which does
// not say which window it stands for.
constinit HWND windowBeingRendered = nullptr;

RECT AreaToBuffer(HWND window, const RECT* wanted, bool evenAlign) {
  RECT area = {};
  if (!wanted || IsRectEmpty(wanted)) {
    GetClientRect(window, &area);
  } else {
    area = *wanted;
    // Clearing the lowest bit rounds down to even, so the area can grow but not shrink: (7, 5)
    // becomes (6, 4), and -3 becomes -4.
    if (evenAlign) area = {area.left & ~1, area.top & ~1, area.right, area.bottom};
  }
  return area;
}

}  // namespace

// A memory context, and the bitmap in it that goes to the target at the end.
class GDrawMemDevice::Buffer {
 public:
  // Null when there are not the resources.
  static std::shared_ptr<Buffer> Make(HDC target, const RECT& area, bool makeBitmap) {
    auto buffer = std::make_shared<Buffer>(target, area);
    return buffer->m_dc && (!makeBitmap || buffer->MakeBitmap()) ? buffer : nullptr;
  }

  Buffer(HDC target, const RECT& area) : m_target(target), m_area(area), m_dc(CreateCompatibleDC(target)) {}

  ~Buffer() {
    const SIZE size = SizeOf(m_area);
    if (m_bitmap)
      BitBlt(m_target, m_area.left, m_area.top, size.cx, size.cy, m_dc, m_area.left, m_area.top, SRCCOPY);
  }

  HDC DC() const { return m_dc; }
  bool HasBitmap() const { return m_bitmap != nullptr; }

  bool StretchTo(HDC destination, const RECT& rect) const {
    const SIZE size = SizeOf(m_area);
    const LONG width = SizeOf(rect).cx;
    // The height follows from the width, and rect.bottom is not used: an area of 200 x 100 in a
    // rectangle 100 wide becomes 100 x 50.
    const auto height = static_cast<int>(static_cast<float>(width) / size.cx * size.cy);
    POINT origin = {};
    GetWindowOrgEx(m_dc, &origin);
    return StretchBlt(destination, rect.left, rect.top, width, height, m_dc, origin.x, origin.y, size.cx,
                      size.cy, SRCCOPY);
  }

  void DiscardBitmap() {
    // A bitmap cannot be deleted while it is selected. Once m_bitmap is empty, the destructor
    // copies nothing.
    SelectObject(m_dc, m_firstBitmap);
    m_bitmap = ScopedObject<HBITMAP>();
  }

 private:
  bool MakeBitmap() {
    const SIZE size = SizeOf(m_area);
    ScopedObject<HBITMAP> bitmap(CreateCompatibleBitmap(m_target, size.cx, size.cy));
    m_firstBitmap = SelectObject(m_dc, bitmap);
    if (!m_firstBitmap) return false;
    m_bitmap = std::move(bitmap);
    // Lets callers keep the target's coordinates: with area.left at 100, x = 100 lands on the
    // bitmap's first column.
    return SetWindowOrgEx(m_dc, m_area.left, m_area.top, nullptr);
  }

  HDC m_target;
  RECT m_area;
  ScopedHandle<HDC, DeleteDC> m_dc;
  ScopedObject<HBITMAP> m_bitmap;
  HBITMAP m_firstBitmap = nullptr;
};

bool UseMemDC() { return true; }

GDrawMemDevice::GDrawMemDevice(GDrawDeviceType* target, const RECT* area, bool makeBitmap, bool evenAlign) {
  CreateMemDevice(target, area, makeBitmap, evenAlign);
}

void GDrawMemDevice::CreateMemDevice(GDrawDeviceType* origDevice, const RECT* area, bool makeBitmap,
                                     bool evenAlign) {
  // Must come before the assignment, which drops the loan and with it the buffer's context.
  if (m_loan.use_count() == 1) TermDevice();
  *this = GDrawMemDevice();
  if (!VX_VERIFY(origDevice)) return;
  m_hOriginalWinDC = origDevice->GetDC();
  VX_VERIFY(m_hOriginalWinDC);

  HWND window = WindowFromDC(m_hOriginalWinDC);
  if (!window) window = windowBeingRendered;
  std::shared_ptr<Buffer> buffer;
  if (UseMemDC() && window)
    buffer = Buffer::Make(m_hOriginalWinDC, AreaToBuffer(window, area, evenAlign), makeBitmap);
  // A plain pointer, valid as long as m_loan holds the buffer.
  m_buffer = buffer.get();

  // The target's own context is not given back, but what this device replaces in it is.
  m_loan = buffer ? buffer : std::shared_ptr<void>(m_hOriginalWinDC, [](HDC) {});
  InitDevice(buffer ? buffer->DC() : m_hOriginalWinDC);
  SetFG(origDevice->GetFG());
}

bool GDrawMemDevice::StretchOutputToThisDevice(HDC destination, const RECT* rect, bool keep) {
  if (!m_buffer || !m_buffer->HasBitmap()) return false;
  // A null destination counts as success, so passing it with keep false just throws the picture
  // away.
  const bool stretched = !destination || (rect && m_buffer->StretchTo(destination, *rect));
  if (!keep) m_buffer->DiscardBitmap();
  return stretched;
}

bool GDrawMemDevice::RenderWindowIntoBitmap() {
  const HWND window = WindowFromDC(m_hOriginalWinDC);
  // SendMessageA returns after the window has handled the message, so devices made meanwhile find
  // this window. The outer value is put back afterwards because renderings can nest.
  const HWND outer = std::exchange(windowBeingRendered, window);
  SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(m_Device),
               PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
  windowBeingRendered = outer;
  return true;
}
