// The sort keys whose bytes hold all that is compared. Each equals only keys of its own class, and answers
// -1, 0 or 1.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/lists/sorting/sort_key.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/time_type.h"

#pragma pack(push, 1)

struct NameTypeSortKey {
  int32_t type;
  int32_t recNum;

  auto operator<=>(const NameTypeSortKey&) const = default;
};

// Invoices before purchase orders, and then by number.
struct InvoicePOSortKey {
  int32_t number;
  uint8_t isPurchaseOrder;

  std::strong_ordering operator<=>(const InvoicePOSortKey& other) const {
    const bool mine = isPurchaseOrder, theirs = other.isPurchaseOrder;
    return mine != theirs ? mine <=> theirs : number <=> other.number;
  }
};

struct JournalSortKey {
  uint32_t transaction;
  uint32_t line;
  uint8_t part;

  auto operator<=>(const JournalSortKey&) const = default;
};

// By the seconds, and an empty duration before one that is not.
struct DurationSortKey {
  TimeType duration;

  std::weak_ordering operator<=>(const DurationSortKey& other) const {
    const std::weak_ordering order = duration <=> other.duration;
    return order != 0 ? order : other.duration.IsEmpty() <=> duration.IsEmpty();
  }
};

#pragma pack(pop)

static_assert(sizeof(NameTypeSortKey) == 8 && sizeof(InvoicePOSortKey) == 5 && sizeof(JournalSortKey) == 9 &&
              sizeof(DurationSortKey) == 5);

// Orders as `Value` does. Of two values that have no order, the first comes after the second.
template <class Value>
class VXTOOLS_API ValueSort : public CSort {
 public:
  using CSort::CSort;

  int Compare(const void* a, const void* b) override {
    const auto order = LoadSortKey<Value>(a) <=> LoadSortKey<Value>(b);
    return Directed(order == 0 ? 0 : order < 0 ? -1 : 1);
  }

 protected:
  bool IsAlike(const CSort& other) const override { return IsOfSameClass(other); }
};

// clang-format off
struct VXTOOLS_API CCharSort : ValueSort<uint8_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CPostingSort : ValueSort<uint8_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CShortSort : ValueSort<int16_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CLongSort : ValueSort<int32_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CItemTypeSort : ValueSort<int32_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CSimpleEdListRecNumSort : ValueSort<int32_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CULongSort : ValueSort<uint32_t> { using ValueSort::ValueSort; };
struct VXTOOLS_API CFloatSort : ValueSort<float> { using ValueSort::ValueSort; };
struct VXTOOLS_API CBalTypeSort : ValueSort<BalType> { using ValueSort::ValueSort; };
struct VXTOOLS_API CDateTypeSort : ValueSort<DateType32> { using ValueSort::ValueSort; };
struct VXTOOLS_API CTimeTypeSort : ValueSort<DurationSortKey> { using ValueSort::ValueSort; };
struct VXTOOLS_API CNameTypeSort : ValueSort<NameTypeSortKey> { using ValueSort::ValueSort; };
struct VXTOOLS_API CInvoicePOSort : ValueSort<InvoicePOSortKey> { using ValueSort::ValueSort; };
struct VXTOOLS_API CJournalSort : ValueSort<JournalSortKey> { using ValueSort::ValueSort; };
// clang-format on

// A text that ends at its NUL or, once the field has been looked up, at the key's width.
class VXTOOLS_API TextSort : public CSort {
 public:
  int Compare(const void* a, const void* b) override;

 protected:
  using TextOrder = int (*)(const char* a, const char* b);
  // The same order on two texts that end at their NUL or after `size` bytes, whichever comes first.
  using CutTextOrder = int (*)(const char* a, const char* b, size_t size);

  TextSort(TextOrder order, CutTextOrder cutOrder, ComponentType component, int32_t fieldId, bool descending)
      : CSort(component, fieldId, descending), m_order(order), m_cutOrder(cutOrder) {}

  bool IsAlike(const CSort& other) const override { return IsOfSameClass(other); }

 private:
  const TextOrder m_order;
  const CutTextOrder m_cutOrder;
};

// By GlueCompare, by DocCompare and by RefDocCompare.
struct VXTOOLS_API CStringSort : TextSort {
  CStringSort(ComponentType component, int32_t fieldId, bool descending);
};
struct VXTOOLS_API CDocSort : TextSort {
  CDocSort(ComponentType component, int32_t fieldId, bool descending);
};
struct VXTOOLS_API CRefDocSort : TextSort {
  CRefDocSort(ComponentType component, int32_t fieldId, bool descending);
};
