// Qualified names: an element's name after those of its ancestors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "namebase/list.h"

namespace Namebase {

// Another name for one element.
struct Renaming {
  int32_t recNum;
  std::string_view name;
};

// The level of a qualified name that `record` stands for: its name, after the account number that the
// preferences show.
std::string LevelName(const List& list, const EdListRecord& record, std::string_view name);

// Makes `text` the qualified name of element `recNum`, whose own record is taken to be `record`.
void WriteQualifiedName(std::string& text, List& list, int32_t recNum, const EdListRecord& record,
                        const Renaming* renaming = nullptr);

// The element with this qualified name, or 0.
int32_t FindQualifiedName(List& list, std::string_view qualifiedName);

}  // namespace Namebase
