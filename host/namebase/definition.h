// What tells one list from another: its element class, and the fields of its memory record. One table row for
// each field gives both its dictionary entry and the way it is stored.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "vaultserve/connection.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/records/imports/list_element.h"

namespace Namebase {

struct Field {
  DictEntryTag entry;

  // What the dictionary hands out.
  const void* (*data)(const EdListRecord& record);

  // A field that is as in a new record is not stored. `read` is false for a value of the wrong size.
  bool (*isBlank)(const EdListRecord& record);
  void (*bind)(const EdListRecord& record, Vaultserve::Query& query);
  bool (*read)(EdListRecord& record, const Vaultserve::Query& query, int column);
};

struct Definition {
  VxEnumerations::EdListTypeType type;
  const char* name;
  std::span<const Field> ownFields;  // Beyond those that every list has.
  int customFieldCount;

  std::shared_ptr<EdListRecord> (*newRecord)();
  std::shared_ptr<EdListRecord> (*copyRecord)(const EdListRecord& record);
  CAbstractEdListElement* (*newElement)(int32_t recNum);
};

// Rostra defines the lists.
std::span<const Definition> Definitions();

template <class Element>
constexpr Definition Define(const char* name, std::span<const Field> ownFields = {},
                            int customFieldCount = 0) {
  using Record = typename Element::RecordType;
  using RecordPtr = std::shared_ptr<EdListRecord>;
  return {Element::kListType,
          name,
          ownFields,
          customFieldCount,
          []() -> RecordPtr { return std::make_shared<Record>(); },
          [](const EdListRecord& record) -> RecordPtr {
            return std::make_shared<Record>(static_cast<const Record&>(record));
          },
          [](int32_t recNum) -> CAbstractEdListElement* { return new Element(recNum); }};
}

// The operations of a Field on one member. Numbers are stored as integers, texts as texts, the rest as bytes.
template <auto Member>
struct MemberAccess;

template <class Record, class Value, Value Record::*Member>
struct MemberAccess<Member> {
  static constexpr bool kIsText = std::is_same_v<Value, Util::TString>;
  static constexpr bool kIsNumber = std::is_integral_v<Value> || std::is_enum_v<Value>;
  static constexpr bool kIsSequence = std::is_same_v<Value, std::vector<int32_t>>;
  static constexpr int16_t kSize = sizeof(Value);

  static const Value& In(const EdListRecord& record) { return static_cast<const Record&>(record).*Member; }

  static auto Items(auto& value) {
    if constexpr (kIsSequence) {
      return std::span(value);
    } else {
      return std::span(&value, 1);
    }
  }

  static const void* Data(const EdListRecord& record) {
    if constexpr (kIsText) {
      return In(record).c_str();
    } else {
      return &In(record);
    }
  }

  static bool IsBlank(const EdListRecord& record) {
    static const Value blank = Record().*Member;
    if constexpr (kIsText || kIsSequence) {
      return In(record) == blank;
    } else {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): what is stored is the bytes.
      return std::memcmp(&In(record), &blank, sizeof blank) == 0;
    }
  }

  static void Bind(const EdListRecord& record, Vaultserve::Query& query) {
    if constexpr (kIsText) {
      query.Bind(In(record).View());
    } else if constexpr (kIsNumber) {
      query.Bind(static_cast<int64_t>(In(record)));
    } else {
      query.Bind(Vaultserve::Bytes(std::as_bytes(Items(In(record)))));
    }
  }

  static bool Read(EdListRecord& record, const Vaultserve::Query& query, int column) {
    Value& value = static_cast<Record&>(record).*Member;
    if constexpr (kIsText) {
      value = query.Text(column);
    } else if constexpr (kIsNumber) {
      value = static_cast<Value>(query.Integer(column));
    } else {
      const Vaultserve::Bytes stored = query.Blob(column);
      if constexpr (kIsSequence) value.resize(stored.size() / sizeof(int32_t));
      const auto room = std::as_writable_bytes(Items(value));
      if (stored.size() != room.size()) return false;
      std::copy(stored.begin(), stored.end(), room.begin());
    }
    return true;
  }
};

template <auto Member>
constexpr Field MakeField(DictEntryTag entry) {
  using Access = MemberAccess<Member>;
  return {entry, Access::Data, Access::IsBlank, Access::Bind, Access::Read};
}

template <auto Member>
constexpr Field ValueField(ElementField id, VxEnumerations::DictDataType type,
                           VxEnumerations::DictDataSourceType source = VxEnumerations::kSourceRecord) {
  return MakeField<Member>({id, type, MemberAccess<Member>::kSize, source});
}

template <auto Member>
constexpr Field TextField(ElementField id, int16_t size) {
  return MakeField<Member>({id, VxEnumerations::kDictString, size});
}

template <auto Member>
constexpr Field ReferenceField(ElementField id, VxEnumerations::EdListTypeType list) {
  using namespace VxEnumerations;
  return MakeField<Member>(
      {id, list == kCurrencyList ? kDictCurrency : kDictListElement, sizeof(int32_t), kSourceRecord, list});
}

}  // namespace Namebase
