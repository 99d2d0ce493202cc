// The sort keys whose bytes are a number, and that sort by the name of what it stands for.
//
// Most keep each name that they have fetched for as long as they live, and so do not see it change: make new
// keys for a new sort. Each equals only keys of its own class and list, unless it says otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "vxbasekit/tstring.h"
#include "vxtools/core/collation.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/small_lists.h"
#include "vxtools/lists/sorting/full_name_index.h"
#include "vxtools/lists/sorting/sort_key.h"
#include "vxtools/records/imports/names.h"

// Orders a `Number` by its text, which it fetches the first time only.
template <class Number>
class VXTOOLS_API NumberedTextSort : public CSort {
 public:
  using CSort::CSort;

  int Compare(const void* a, const void* b) override { return Directed(CompareTexts(Cached(a), Cached(b))); }

 protected:
  bool IsAlike(const CSort& other) const override { return IsOfSameClass(other); }

  virtual Util::TString TextOf(Number number) const = 0;
  virtual int CompareTexts(const char* a, const char* b) const { return GlueCompare(a, b); }

 private:
  const char* Cached(const void* key) {
    const auto number = LoadSortKey<Number>(key);
    auto cached = m_texts.find(number);
    if (cached == m_texts.end()) cached = m_texts.emplace(number, TextOf(number)).first;
    return cached->second.c_str();
  }

  std::unordered_map<Number, Util::TString> m_texts;
};

// A transaction type, by its text in the host's string list.
class VXTOOLS_API CTransTypeSort : public NumberedTextSort<uint16_t> {
 public:
  using NumberedTextSort::NumberedTextSort;

 protected:
  Util::TString TextOf(uint16_t type) const override;
};

// A user id, by the bytes of the user's name without regard to case. A user without a name comes first.
class VXTOOLS_API CUserSort : public NumberedTextSort<int16_t> {
 public:
  using NumberedTextSort::NumberedTextSort;

 protected:
  Util::TString TextOf(int16_t userId) const override;
  int CompareTexts(const char* a, const char* b) const override;
};

// A record number, by a text of its element. Record number 0 has an empty one, and so comes first.
class VXTOOLS_API CAbstractEdListSort : public NumberedTextSort<int32_t> {
 public:
  using NumberedTextSort::NumberedTextSort;
};

// By the currency's code. It equals a key of any class on the same field and in the same direction.
class VXTOOLS_API CCurrencyCodeSort : public CAbstractEdListSort {
 public:
  using CAbstractEdListSort::CAbstractEdListSort;

 protected:
  bool IsAlike(const CSort& /*other*/) const override { return true; }
  Util::TString TextOf(int32_t recNum) const override;
};

// By the qualified name.
class VXTOOLS_API CEdListSort : public CAbstractEdListSort {
 public:
  CEdListSort(EdListTag* list, ComponentType component, int32_t fieldId, bool descending)
      : CAbstractEdListSort(component, fieldId, descending), m_list(list) {}

 protected:
  bool IsAlike(const CSort& other) const override;
  Util::TString TextOf(int32_t recNum) const override;

  EdListTag* const m_list;
};

// By the name, the description or both, as `show` says. Equal keys agree in that too.
class VXTOOLS_API CEdListDescNameSort : public CEdListSort {
 public:
  CEdListDescNameSort(EdListTag* list, EdlistShowNameTag show, ComponentType component, int32_t fieldId,
                      bool descending)
      : CEdListSort(list, component, fieldId, descending), m_show(show) {}

 protected:
  bool IsAlike(const CSort& other) const override;
  Util::TString TextOf(int32_t recNum) const override;

 private:
  const EdlistShowNameTag m_show;
};

// The elements of the bag's own list, by their present names; and the one whose edited record the bag holds,
// when it is `a`, by its new name. For a free sort it compares qualified names, through an index that it
// brings up to date once for each sort or change of the list. Otherwise it meets only siblings, and compares
// their own names.
class VXTOOLS_API CEdListRecNumSort final : public CEdListSort {
 public:
  int Compare(const void* a, const void* b) override;
  void PrepareToSortOrSearch() override;
  void DoneWithSortingOrSearching() override;

 private:
  friend CSortBag;

  CEdListRecNumSort(EdListTag* list, ComponentType component, int32_t fieldId, bool useIndex,
                    bool descending);

  bool IsAlike(const CSort& other) const override;

  int CompareEdited(int32_t edited, const void* record, int32_t other);
  int CompareRanks(int32_t a, int32_t b);
  const CAbstractEdListElement& Load(int32_t recNum);
  Util::TString FullNameOf(int32_t recNum);

  const bool m_useIndex;
  std::unique_ptr<CEDListFullNameSort> m_index;  // Null when it could not be built.
  std::optional<uint32_t> m_indexCheckedAt;      // The list's change counter.
  std::optional<LentElement> m_element;
};

struct EmpPItemSortKey {
  int32_t employee;
  int32_t payrollItem;
};

// By the qualified name of the employee, and then of the payroll item. Equal keys have last compared the same
// elements.
class VXTOOLS_API CEmpPItemTypeSort : public CSort {
 public:
  using CSort::CSort;

  int Compare(const void* a, const void* b) override;

 protected:
  bool IsAlike(const CSort& other) const override;

 private:
  CName m_employees[2];
  CCPayItem m_payrollItems[2];
};
