// Traitkit's container of the attributes that hang on a record, which refers to it by number.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_IMPORT CAttributeContainerBase {
 public:
  virtual ~CAttributeContainerBase();

  // 0 while no attributes are stored.
  int32_t GetRecNum() const { return m_recNum; }
  virtual void SetRecNum(int32_t recNum);

 protected:
  CAttributeContainerBase() = default;
  CAttributeContainerBase(const CAttributeContainerBase&) = default;
  CAttributeContainerBase& operator=(const CAttributeContainerBase&) = default;

 private:
  int32_t m_recNum = 0;
};
