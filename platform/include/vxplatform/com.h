// The ground rules of components: counted references, interface ids, and the exception of a failed call.
#pragma once

#include <exception>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

using IID = GUID;

inline constexpr IID IID_IUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class VXPLATFORM_API IUnknown {
 public:
  // Gives the interface `id` with a new reference, or null and E_NOINTERFACE.
  virtual HRESULT QueryInterface(const IID& id, void** object) = 0;

  // Both answer the new count. The last release destroys the object.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

class VXPLATFORM_API _com_error : public std::exception {
 public:
  explicit _com_error(HRESULT result) : m_result(result) {}

  HRESULT Error() const { return m_result; }
  const char* what() const noexcept override { return "a component call failed"; }

 private:
  HRESULT m_result;
};

// Memory that is handed to a caller outside C++, who gives it back. Null when there is none.
VXPLATFORM_API void* CoTaskMemAlloc(size_t size);
VXPLATFORM_API void CoTaskMemFree(void* block);
