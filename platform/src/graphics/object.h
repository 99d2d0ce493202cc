// What stands behind the graphics handles.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "graphics/area.h"
#include "graphics/surface.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/objects.h"

namespace Platform {

class Typeface;

// Its creator and every context that has it selected share an object, and its handle is good until the last
// of them lets go.
class GraphicsObject : public std::enable_shared_from_this<GraphicsObject> {
 public:
  enum class Life { kUntilDeleted, kStock };

  GraphicsObject(const GraphicsObject&) = delete;
  GraphicsObject& operator=(const GraphicsObject&) = delete;
  virtual ~GraphicsObject();

  static GraphicsObject* Find(const void* handle);

  // Gives the object a handle, which holds it. Null when the quota is used up.
  void* Publish(Life life);

  // The creator lets go, which may be the object's end.
  void Delete();

  void* Handle() const { return m_handle; }

 protected:
  GraphicsObject() = default;

 private:
  void* m_handle = nullptr;
  Life m_life = Life::kUntilDeleted;
  std::shared_ptr<GraphicsObject> m_creatorsHold;
};

// An object whose handles have the type H.
template <class H>
struct ObjectOf : GraphicsObject {
  using HandleType = H;
  H Handle() const { return static_cast<H>(GraphicsObject::Handle()); }
};

struct Pen final : ObjectOf<HPEN> {
  explicit Pen(const LOGPEN& description) : description(description) {}
  LOGPEN description;
};

struct Brush final : ObjectOf<HBRUSH> {
  explicit Brush(const LOGBRUSH& description) : description(description) {}
  LOGBRUSH description;
};

struct Font final : ObjectOf<HFONT> {
  explicit Font(const LOGFONTA& description) : description(description) {}
  LOGFONTA description;
  Typeface* typeface = nullptr;  // Found when the font is first used.
};

struct Bitmap final : ObjectOf<HBITMAP> {
  explicit Bitmap(std::shared_ptr<Surface> surface) : surface(std::move(surface)) {}
  std::shared_ptr<Surface> surface;
};

struct Region final : ObjectOf<HRGN> {
  explicit Region(const Area& area) : area(area) {}
  Area area;
};

struct Palette final : ObjectOf<HPALETTE> {
  explicit Palette(std::vector<PALETTEENTRY> entries) : entries(std::move(entries)) {}
  std::vector<PALETTEENTRY> entries;
  bool realized = false;
};

// Rows of 0xAARRGGBB from the top down, not premultiplied.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

struct Icon final : ObjectOf<HICON> {
  explicit Icon(Picture picture) : picture(std::move(picture)) {}
  Picture picture;
};

// Null unless `handle` is that of a living T.
template <class T>
T* Find(const void* handle) {
  GraphicsObject* object = GraphicsObject::Find(handle);
  return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}

template <class T>
std::shared_ptr<T> Share(const void* handle) {
  T* object = Find<T>(handle);
  return object ? std::static_pointer_cast<T>(object->shared_from_this()) : nullptr;
}

template <class T, GraphicsObject::Life life = GraphicsObject::Life::kUntilDeleted, class... Arguments>
typename T::HandleType Create(Arguments&&... arguments) {
  return static_cast<typename T::HandleType>(
      std::make_shared<T>(std::forward<Arguments>(arguments)...)->Publish(life));
}

template <class T, class Argument>
typename T::HandleType CreateStock(Argument&& argument) {
  return Create<T, GraphicsObject::Life::kStock>(std::forward<Argument>(argument));
}

// False unless `handle` is that of a living T.
template <class T>
bool Delete(const void* handle) {
  T* object = Find<T>(handle);
  if (object) object->Delete();
  return object != nullptr;
}

// What a new device context has selected.
HBITMAP StockBitmap();
HPALETTE StockPalette();

}  // namespace Platform
