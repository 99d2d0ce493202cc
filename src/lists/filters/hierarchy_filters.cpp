/*
 * Picks elements by their parent or by their level in the list, needing neither bag nor record.
 */
#include "vxtools/lists/filters/hierarchy_filters.h"

bool ParentFilter::ElementIn(int32_t recNum, void*) {
  // A parent number of zero or less matches nothing.
  return m_parent > 0 && EdListElementGetParent(m_list, recNum, nullptr) == m_parent;
}

bool SubLevelFilter::ElementIn(int32_t recNum, void*) {
  return EdListElementGetSublevel(m_list, recNum, nullptr) == m_subLevel;
}
