#include "namebase/qualified_name.h"

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/accounts.h"

namespace Namebase {

std::string LevelName(const List& list, const EdListRecord& record, std::string_view name) {
  const bool showsNumbers =
      list.type == VxEnumerations::kAccountList && PreferencesOrDefaults().GetUseANumbers();
  const std::string_view number = showsNumbers ? static_cast<const AccntType&>(record).number.View() : "";
  if (number.empty()) return std::string(name);
  return std::string(number).append({' ', kAccountNumberSeparator, ' '}).append(name);
}

void WriteQualifiedName(std::string& text, List& list, int32_t recNum, const EdListRecord& record,
                        const Renaming* renaming) {
  const bool isAccount = list.type == VxEnumerations::kAccountList;
  const auto prependLevel = [&](int32_t levelRecNum, const EdListRecord& level) {
    text.insert(0,
                LevelName(list, level,
                          renaming && renaming->recNum == levelRecNum ? renaming->name : level.name.View()));
  };

  text.clear();
  prependLevel(recNum, record);
  if (isAccount && PreferencesOrDefaults().GetShowLowestSub()) return;
  for (const EdListItemHdrTag* above = list.Header(record.parent); above && above->record;
       above = above->parent) {
    text.insert(0, 1, kLevelSeparator);
    prependLevel(above->recNum, *above->record);
  }
}

int32_t FindQualifiedName(List& list, std::string_view qualifiedName) {
  for (int32_t parent = 0;;) {
    const size_t end = qualifiedName.find(kLevelSeparator);
    parent = list.FindChild(parent, qualifiedName.substr(0, end));
    if (parent == 0 || end == std::string_view::npos) return parent;
    qualifiedName.remove_prefix(end + 1);
  }
}

}  // namespace Namebase
