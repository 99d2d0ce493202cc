// CSort: a key that orders the elements of a list view, or the lines of a transaction list, by one field.
//
// A key lives in one bag, which packs the field's bytes into each item and hands them to Compare. They are
// not aligned. Many keys are not strict weak orders: never hand one to std::sort.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/lists/list_index_reader.h"

class CSortBag;

class VXTOOLS_API CSort {
 public:
  using ComponentType = VxEnumerations::ComponentType;

  // A wider field is sorted by this many bytes.
  static constexpr int16_t kWidestKey = 50;

  CSort(ComponentType component, int32_t fieldId, bool descending)
      : m_fieldId(fieldId), m_component(component), m_descending(descending) {}
  CSort(const CSort&) = delete;
  CSort& operator=(const CSort&) = delete;
  virtual ~CSort();

  // Negative, 0 or positive as the item with key bytes `a` comes before, with or after the one with `b`.
  virtual int Compare(const void* a, const void* b) = 0;

  // The same component, field and direction, and whatever more the class asks.
  virtual bool operator==(const CSort& other) const;

  // Around each sort or search, so that the field is looked up only once for it.
  virtual void PrepareToSortOrSearch();
  virtual void DoneWithSortingOrSearching() { m_lookedUp = false; }

  ComponentType GetComponentID() const { return m_component; }
  int32_t GetFieldID() const { return m_fieldId; }
  bool GetDescending() const { return m_descending; }
  void SetSortBag(CSortBag* bag) { m_bag = bag; }

  // Looks the field up. False for a custom field that is not in use, and for a field that is not there.
  bool FieldIsUsed(CElDictionary* dictionary) { return m_lookedUp ? m_fieldIsUsed : LookUp(dictionary); }

  // What that has found. Asking about a field that is not used fails a check.
  VxEnumerations::DictDataSourceType DictionaryDataSource() const;
  int16_t FilterDataSize() const;

 protected:
  // What operator== asks beyond the three values.
  virtual bool IsAlike(const CSort& /*other*/) const { return true; }
  bool IsOfSameClass(const CSort& other) const;

  int Directed(int order) const { return m_descending ? -order : order; }

  CSortBag* m_bag = nullptr;
  int16_t m_width = 0;
  bool m_keepLookup = false;  // From the first PrepareToSortOrSearch on.

 private:
  friend CSortBag;

  bool LookUp(CElDictionary* dictionary);

  // Fills the key's bytes from field data, or with zeros when that is null.
  void Pack(char* key, const void* data) const;

  const int32_t m_fieldId;
  const ComponentType m_component;
  VxEnumerations::DictDataSourceType m_dataSource = VxEnumerations::kSourceUnknown;
  IndexedField m_indexedField = IndexedField::kNone;
  const bool m_descending;
  bool m_isText = false;
  bool m_fieldIsUsed = false;
  bool m_lookedUp = false;
};

template <class Value>
Value LoadSortKey(const void* bytes) {
  Value value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

using CSortPtr = std::unique_ptr<CSort>;
