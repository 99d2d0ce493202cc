/*
 * Keeps named numbers with a status; setting a name again replaces its value, and a name never set
 * reads as 0.
 */
#include "vxbasekit/status.h"

namespace Util {

int32_t Status::GetLongAttribute(std::string_view name) const {
  for (const Attribute& attribute : m_attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return 0;
}

void Status::SetLongAttribute(std::string_view name, int32_t value) {
  std::erase_if(m_attributes, [&](const Attribute& attribute) { return attribute.name == name; });
  m_attributes.push_back({name, value});
}

}  // namespace Util
