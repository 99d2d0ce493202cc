// Short ways to look at a node of the parameter store.
#pragma once

#include <string>
#include <vector>

#include "vxtools/config/store/data_node.h"

// The value, or the status in angle brackets.
inline std::string TextOf(IVXDataNode& node, const char* name) {
  const char* text = nullptr;
  const StoreStatus status = node.GetStringValue(name, &text);
  return status == kStoreOk ? text : '<' + std::to_string(status) + '>';
}

inline std::vector<std::string> ChildNames(IVXDataNode& node) {
  NameList names;
  node.GetChildNames(&names);
  return {names.begin(), names.end()};
}

inline std::vector<std::string> ValueNames(IVXDataNode& node) {
  NameList names;
  node.GetValueNames(&names);
  return {names.begin(), names.end()};
}
