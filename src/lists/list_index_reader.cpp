/*
 * Maps a dictionary entry to the field of the list's index that can stand in for it.
 */
#include "vxtools/lists/list_index_reader.h"

IndexedField IndexedFieldOf(const DictEntryTag& entry, VxEnumerations::ComponentType component) {
  if (component != VxEnumerations::kMainComponent) return IndexedField::kNone;
  if (entry.fieldId == kFieldName) return IndexedField::kName;
  // The data type has to agree as well; a balance field of another type answers kNone and is read
  // through the dictionary.
  if (entry.fieldId == kFieldBalance && entry.dataType == VxEnumerations::kDictBalType)
    return IndexedField::kBalance;
  return IndexedField::kNone;
}
