// The exception by which the application framework reports a failed result code.
#pragma once

#include <exception>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

class VXPLATFORM_API COleException : public std::exception {
 public:
  explicit COleException(HRESULT result) : m_result(result) {}

  HRESULT GetResult() const { return m_result; }
  const char* what() const noexcept override { return "COleException"; }

 private:
  HRESULT m_result;
};

[[noreturn]] inline void AfxThrowOleException(HRESULT result) { throw COleException(result); }
