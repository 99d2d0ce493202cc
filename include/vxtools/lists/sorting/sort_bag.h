// CSortBag: the sort keys of one list view, in order.
//
//   CSortBag bag;
//   bag.SetPDict(kNameDict);
//   bag.AddDictEntrySort(bag.GetPDict(), bag.GetPDict()->GetDictEntry(kMainComponent, kFieldBalance),
//                        kMainComponent, /*descending=*/true);
//
// The view gives each item GetKeySize bytes, has BuildKey fill them, and sorts or searches with Compare, all
// between PrepareToSortOrSearch and DoneWithSortingOrSearching.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/containers/item_order.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/lists/imports/list_views.h"
#include "vxtools/lists/sorting/sort_key.h"

class VXTOOLS_API CSortBag : public ItemOrder {
 public:
  using ComponentType = VxEnumerations::ComponentType;

  CSortBag() = default;
  CSortBag(const CSortBag&) = delete;
  CSortBag& operator=(const CSortBag&) = delete;
  virtual ~CSortBag();

  // ---- Making it

  // A bag needs its dictionary before it compares.
  void SetPDict(VxEnumerations::DictIdType id) { m_dictionary = GetElDictionary(id); }
  CElDictionary* GetPDict() const { return m_dictionary; }

  // A free sort goes by the keys alone, and pays no heed to the hierarchy. Choose it before adding keys.
  void SetFreeSort(bool freeSort) { m_freeSort = freeSort; }
  bool GetFreeSort() const { return m_freeSort; }

  // Takes ownership of `key`, and does not set its bag.
  void Add(CSort* key) { m_keys.emplace_back(key); }
  // Adds the key that suits the entry's data type, if there is one.
  void AddDictEntrySort(CElDictionary* dictionary, DictEntryTag* entry, ComponentType component,
                        bool descending);

  int16_t Count() const { return static_cast<int16_t>(m_keys.size()); }
  static CSort* SafeFollow(const CSortPtr* item) { return item ? item->get() : nullptr; }

  bool HasCalculatedFields() const { return m_hasCalculatedFields; }
  void SetHasCalculatedFields() { m_hasCalculatedFields = true; }
  // Whether building a key needs the element's record.
  bool UsesDiskFields();

  // The same dictionary and flags, and equal keys in the same order.
  virtual bool operator==(const CSortBag& other) const;

  // ---- Sorting and searching

  void PrepareToSortOrSearch();
  void DoneWithSortingOrSearching();

  // The fields that are in use lie one after another, without padding.
  virtual int16_t GetKeySize();
  virtual void BuildKey(ElfListItemType* item, ElfListKeyDataType* keyData);

  // The element of the last BuildKey, if that was given a record or a header. The comparisons take its name
  // and parent from there, so call ClearKeyData before either goes away.
  int32_t GetRecNum() const { return m_keyRecNum; }
  void* GetData() const { return m_keyData.record; }
  void ClearKeyData();

  // Two ElfListItemType. Unless the sort is free, an element comes before its descendants, and otherwise two
  // elements sort as those of their ancestors do that are siblings; a view that lacks the item of such an
  // ancestor is logged. Where the keys are equal, view order decides.
  int Compare(const void* a, const void* b) final;

  // By the keys alone. The calculated fields in b's key are brought up to date, unless its key is cached.
  int CompareSorts(ElfListItemType* a, ElfListItemType* b);

 protected:
  // A new key that knows this bag. Null for a data type that has none.
  virtual CSort* CreateSort(DictEntryTag* entry, ComponentType component, bool descending);

 private:
  const void* FieldData(const CSort& key, int32_t recNum, const ElfListKeyDataType& keyData);

  struct Levels {
    int16_t a, b;
  };

  int CompareKeys(ElfListItemType* a, ElfListItemType* b);
  int CompareSiblings(ElfListItemType* a, ElfListItemType* b);
  Levels LevelsOf(ElfListItemType* a, ElfListItemType* b) const;
  Levels LevelsAsked(ElfListItemType* a, ElfListItemType* b) const;
  int CompareInHierarchy(ElfListItemType* a, int16_t levelA, ElfListItemType* b, int16_t levelB);
  int CompareAncestors(ElfListItemType* a, int32_t ancestorA, ElfListItemType* b, int32_t ancestorB);
  int16_t LevelOf(int32_t recNum) const;
  int32_t ParentOf(int32_t recNum) const;
  int32_t StoredParentOf(int32_t recNum) const;
  int32_t AncestorAt(int16_t wantedLevel, int32_t recNum, int16_t level) const;

  CElDictionary* m_dictionary = nullptr;
  ListIndexReader m_index;  // Keys of stored elements are built from it where it has their fields.
  std::vector<CSortPtr> m_keys;
  int32_t m_keyRecNum = 0;
  ElfListKeyDataType m_keyData;  // At most one of the two is set.
  bool m_hasCalculatedFields = false;
  bool m_freeSort = false;
};
