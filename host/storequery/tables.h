// The tables in which an SQL-served company file keeps its transaction data.
//
// Each table is one list of columns: a name, the member of the record that it holds, and the field id under
// which queries know it. The table's definition, the SQL that reads and writes its rows (rows.h) and the
// query engine's fields (fields.h) are all made from that list, so a new member needs one more line here.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/imports/storequery_fields.h"
#include "vxtools/records/imports/time_activity.h"

namespace Storequery {

inline constexpr DQE::FieldId kNoField = 0;

// Fields that only the predefined views use.
inline constexpr DQE::FieldId kLineName = 0x2F001;
inline constexpr DQE::FieldId kLineDueDate = 0x2F002;
inline constexpr DQE::FieldId kLineFlagWord = 0x2F003;

template <class Record, class Value>
struct Column {
  constexpr Column(std::string_view name, Value Record::*member, DQE::FieldId field = kNoField,
                   DQE::FieldId quantityField = kNoField)
      : name(name), member(member), field(field), quantityField(quantityField) {}

  std::string_view name;
  Value Record::*member;
  DQE::FieldId field;
  DQE::FieldId quantityField;  // An amount is in `field` when it is money, and otherwise in this one.
};

// These two also give the order of the stored records of an indexed file.
inline constexpr std::tuple kHeaderColumns{
    Column{"number", &MasterFields::number, DQE::kHeaderNumber},
    Column{"view", &MasterFields::view},
    Column{"mod_time", &MasterFields::modTime},
    Column{"doc_number", &MasterFields::docNumber, DQE::kHeaderDocNumber},
    Column{"batch", &MasterFields::batch, DQE::kHeaderBatch},
    Column{"flags", &MasterFields::flags},
    Column{"exchange_rate", &MasterFields::exchangeRate},
};

inline constexpr std::tuple kLineColumns{
    Column{"number", &TargFields::number, DQE::kLineNumber},
    Column{"master", &TargFields::master, DQE::kLineTransaction},
    Column{"view", &TargFields::view, DQE::kLineView},
    Column{"type", &TargFields::type, DQE::kLineType},
    Column{"write_count", &TargFields::writeCount},
    Column{"date", &TargFields::date, DQE::kLineDate},
    Column{"due_date", &TargFields::dueDate, kLineDueDate},
    Column{"doc_number", &TargFields::docNumber, DQE::kLineDocNumber},
    Column{"account", &TargFields::account, DQE::kLineAccount},
    Column{"name", &TargFields::name, kLineName},
    Column{"item", &TargFields::item, DQE::kLineItem},
    Column{"inventory_record", &TargFields::inventoryRecordId, DQE::kLineInventoryRecord},
    Column{"amount", &TargFields::amount, DQE::kLineAmount, DQE::kLineAmountAsQuantity},
    Column{"cost", &TargFields::cost, DQE::kLineCost},
    Column{"quantity", &TargFields::quantity, DQE::kLineQuantityAsAmount, DQE::kLineQuantity},
    Column{"flags", &TargFields::flags, kLineFlagWord},
    Column{"batch", &TargFields::batch},
    Column{"custom_values", &TargFields::customValues},
};

// A row is a record with what its place in a record file would say of it.
struct HeaderRow : MasterFields {
  bool memorized = false;
};

struct LineRow : TargFields {
  bool memorized = false;
};

struct LinkRow : LinkRecord {
  int32_t transaction1 = 0;
  int32_t number = 0;
};

struct ActivityRow : TimeActivityRecord {
  DateType32 date;
  int32_t number = 0;
};

template <class Row>
struct TableOf;

template <>
struct TableOf<HeaderRow> {
  static constexpr std::string_view kName = "headers", kKey = "number";
  static constexpr auto kColumns = std::tuple_cat(
      kHeaderColumns, std::tuple{Column{"memorized", &HeaderRow::memorized, DQE::kHeaderIsMemorized}});
};

template <>
struct TableOf<LineRow> {
  static constexpr std::string_view kName = "lines", kKey = "number";
  static constexpr auto kColumns = std::tuple_cat(
      kLineColumns, std::tuple{Column{"memorized", &LineRow::memorized, DQE::kLineIsMemorized}});
};

template <>
struct TableOf<LinkRow> {
  static constexpr std::string_view kName = "links", kKey = "transaction1, number";
  static constexpr std::tuple kColumns{
      Column{"transaction1", &LinkRow::transaction1},
      Column{"number", &LinkRow::number, DQE::kLinkNumber},
      Column{"target1", &LinkRow::target1},
      Column{"target2", &LinkRow::target2},
      Column{"transaction2", &LinkRow::transaction2},
      Column{"amount", &LinkRow::amount},
      Column{"date", &LinkRow::date},
      Column{"sibling", &LinkRow::sibling},
      Column{"flags", &LinkRow::flags},
      Column{"bill_payment", &LinkRow::billPayment},
  };
};

template <>
struct TableOf<ActivityRow> {
  static constexpr std::string_view kName = "activities", kKey = "date, number";
  static constexpr std::tuple kColumns{
      Column{"date", &ActivityRow::date, DQE::kActivityDate},
      Column{"number", &ActivityRow::number, DQE::kActivityNumber},
      Column{"job", &ActivityRow::job, DQE::kActivityJob},
      Column{"name", &ActivityRow::name},
      Column{"item", &ActivityRow::item, DQE::kActivityItem},
      Column{"pay_item", &ActivityRow::payItem, DQE::kActivityPayItem},
      Column{"work_code", &ActivityRow::workCode, DQE::kActivityWorkCode},
      Column{"class", &ActivityRow::classId, DQE::kActivityClass},
      Column{"note", &ActivityRow::note, DQE::kActivityNote},
      Column{"duration", &ActivityRow::duration, DQE::kActivityDuration},
      Column{"flags", &ActivityRow::flags},
      Column{"created", &ActivityRow::created, DQE::kActivityCreated},
      Column{"modified", &ActivityRow::modified, DQE::kActivityModified},
  };
};

template <class Columns, class Visit>
void ForEachColumn(const Columns& columns, Visit visit) {
  std::apply([&](const auto&... column) { (visit(column), ...); }, columns);
}

// Makes these tables, their indexes, and the other tables that queries use.
std::string TableScript();

}  // namespace Storequery
