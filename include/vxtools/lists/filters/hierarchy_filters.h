// Filters on where the stored element stands in the hierarchy of its list. Two of a class are always equal.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

// The children of one element. Nothing at the top is a child, not even of 0.
class VXTOOLS_API ParentFilter : public ElementFilter {
 public:
  // `showQualifiedName` is only kept for the view.
  ParentFilter(EdListTag* list, int32_t parentRecNum, bool showQualifiedName = false)
      : ElementFilter(kParentFilter),
        m_list(list),
        m_parent(parentRecNum),
        m_showQualifiedName(showQualifiedName) {}

  bool ElementIn(int32_t recNum, void* record) override;

  virtual int32_t GetParentRecNum() const { return m_parent; }
  virtual EdListTag* GetEdList() const { return m_list; }
  virtual bool GetShouldShowQualifiedName() const { return m_showQualifiedName; }

 private:
  EdListTag* m_list;
  int32_t m_parent;
  bool m_showQualifiedName;
};

// The elements of one level; the top is 0.
class VXTOOLS_API SubLevelFilter : public ElementFilter {
 public:
  SubLevelFilter(EdListTag* list, int16_t subLevel)
      : ElementFilter(kSubLevelFilter), m_list(list), m_subLevel(subLevel) {}

  bool ElementIn(int32_t recNum, void* record) override;

 private:
  EdListTag* m_list;
  int16_t m_subLevel;
};
