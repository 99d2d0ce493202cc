// Namebase's elements of the editable lists (accounts, names, items ...), which records refer to by number.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_IMPORT CAbstractEdListElement {
 public:
  virtual ~CAbstractEdListElement();

  // 0 for no element.
  int32_t GetRecNum() const { return m_recNum; }

  // Makes the object stand for the element that a stored record names.
  virtual void SetRecNumFromDisk(int32_t recNum);

 protected:
  explicit CAbstractEdListElement(int32_t recNum = 0) : m_recNum(recNum) {}
  CAbstractEdListElement(const CAbstractEdListElement&) = default;
  CAbstractEdListElement& operator=(const CAbstractEdListElement&) = default;

 private:
  int32_t m_recNum;
};

// Between the two, the views of the lists are not told to refresh. Pairs nest.
VXTOOLS_IMPORT void EdListRefreshSuspendNotification();
VXTOOLS_IMPORT void EdListRefreshResumeNotification();
