// The base of a component that has one interface.
#pragma once

#include <atomic>

#include "vxplatform/com.h"

namespace Platform {

// Make it with `new`: it starts with one reference.
template <class Interface>
class Counted : public Interface {
 public:
  HRESULT QueryInterface(const IID& id, void** object) override {
    if (!object) return E_POINTER;
    *object = id == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  uint32_t AddRef() override { return ++m_references; }

  uint32_t Release() override {
    const uint32_t left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Counted() = default;

 private:
  std::atomic<uint32_t> m_references = 1;
};

}  // namespace Platform
