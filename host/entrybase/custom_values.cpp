// A line's custom values, which it keeps in one text so that they are stored as one column.
#include <string>

#include "vxbasekit/ops.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/list_element.h"

namespace {

// Where the value starts; the end of the text when it is missing.
size_t StartOf(std::string_view values, int position) {
  size_t start = 0;
  for (; position > 0 && start < values.size(); --position)
    start = std::min(values.find('\0', start), values.size() - 1) + 1;
  return start;
}

}  // namespace

const char* TargType::GetCustFieldDataAt(int position) const {
  return position < 0 ? "" : customValues.c_str() + StartOf(customValues, position);
}

void TargType::SetCustFieldDataAt(int position, const char* value) {
  if (!VX_VERIFY(position >= 0 && position < TOT_ITEM_CUSTOM_FIELDS)) return;
  std::string values;
  for (int each = 0; each < TOT_ITEM_CUSTOM_FIELDS; ++each) {
    values +=
        std::string_view(each == position ? value : GetCustFieldDataAt(each)).substr(0, kCustomValueSize - 1);
    values += '\0';
  }
  values.erase(values.find_last_not_of('\0') + 1);
  customValues = std::move(values);
}
