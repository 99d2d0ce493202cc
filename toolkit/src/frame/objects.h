// The two objects behind the toolkit's handles.
#pragma once

#include <memory>

#include "base/memory.h"
#include "frame/descriptors.h"
#include "frame/method_objects.h"

namespace Toolkit {

// Begins every object, so that a handle to anything else, a destroyed object included, is recognised.
template <class Object>
class Checked : public HostAllocated {
 public:
  Checked() = default;
  Checked(const Checked&) = delete;
  Checked& operator=(const Checked&) = delete;

  friend bool IsValid(const Object* object) {
    return object && object->m_self == object && object->m_type == &kTypeMarker;
  }

 private:
  static constexpr char kTypeMarker = 0;

  const char* m_type = &kTypeMarker;
  const Checked* m_self = this;
};

}  // namespace Toolkit

struct CryptoAlgorithm : Toolkit::Checked<CryptoAlgorithm> {
  Toolkit::AllocationList memory;
  bool hasKind = false;
  std::unique_ptr<Toolkit::MethodObject> methodObject;  // May point into `memory`, so it is destroyed first.
};

// Holds the form that was set, and every form derived from it since.
struct CryptoKey : Toolkit::Checked<CryptoKey> {
 public:
  bool IsEmpty() const { return m_forms == nullptr; }

  // Adds a form whose `data` lies in `memory`. Null data stands for an allocation that failed.
  int Add(const CryptoKeyFormat& format, const void* data);

  // The key's data in `format`, derived on the first request.
  int Fetch(const CryptoKeyFormat& format, const void*& data);

  Toolkit::AllocationList memory;

 private:
  struct Form {
    const CryptoKeyFormat* format;
    const void* data;
    const Form* next;
  };

  const Form* m_forms = nullptr;
};
