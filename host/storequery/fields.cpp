/*
 * Builds one catalog that turns a field id into an SQL expression, the type of its result, what it
 * sorts by and the rows it belongs to. The constructor fills it on first use: the transaction
 * tables column by column, then the fields computed from them, then the lists and the notes. After
 * that it is only read, through FindField. Each field points to a source inside the same catalog,
 * so sources can be compared by address for as long as the program runs.
 */
#include "storequery/fields.h"

#include <fmt/format.h>

#include <deque>
#include <map>
#include <unordered_map>

#include "storequery/tables.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/records/imports/names.h"

namespace Storequery {
namespace {

using namespace VxEnumerations;

// Queries number the lists otherwise than Namebase does.
const std::map<int32_t, EdListTypeType> kListOfTable = {
    {DQE::kNamesList, kNameList},
    {DQE::kAccountsList, kAccountList},
    {3, kItemList},
    {4, kClassList},
    {5, kTermList},
    {6, kShipMethodList},
    {7, kCustomerTypeList},
    {8, kMemoList},
    {9, kPayMethodList},
    {10, kVendorTypeList},
    {11, kVehicleList},
    {12, kMemorizedReportList},
    {15, kCustomStyleList},
    {16, kPayrollItemList},
    {18, kJobTypeList},
    {21, kToDoList},
    {35, kSalesRepList},
    {41, kPriceLevelList},
    {42, kSalesTaxCodeList},
    {49, kBillingRateLevelList},
    {63, kPayScheduleList},
    {65, kUnitList},
    {66, kWorkersCompCodeList},
    {68, kCurrencyList},
    {69, kExchangeRateList},
    {70, kListReviewList},
    {71, kSiteList},
    {72, kItemSiteList},
    {73, kPriceRuleList},
};

// By the type of name.
using NameFields = std::array<DQE::FieldId, 4>;
// The position is the type of name that AddNames compares with, from 0 for customers to 3 for
// other names. Another order would give names to the wrong fields.
constexpr NameFields kLineNames = {DQE::kLineCustomer, DQE::kLineVendor, DQE::kLineEmployee,
                                   DQE::kLineOtherName};
constexpr NameFields kActivityNames = {DQE::kActivityCustomer, DQE::kActivityVendor, DQE::kActivityEmployee,
                                       DQE::kActivityOtherName};

constexpr DQE::FlagField kActivityFlags[] = {DQE::kActivityIsPaid, DQE::kActivityBillingState,
                                             DQE::kActivityIsImported, DQE::kActivityOrigin,
                                             DQE::kActivityIsApproved};

// A column type without a specialization counts as an integer, so a new type that holds text or
// dates needs one here. BalType does not come this way, because AddTable splits it into two
// amounts first.
template <class Value>
constexpr FieldType kTypeOf = FieldType::kInteger;
template <>
constexpr FieldType kTypeOf<Util::TString> = FieldType::kText;
template <>
constexpr FieldType kTypeOf<DateType32> = FieldType::kDate;

// The type of the row's name: NULL without a name, and "other" for one that is not in the list.
std::string NameTypeIn(const Source& source) {
  // A name that is in the list with a type in range gives that type. Any other name but 0 falls to
  // the CASE and gives the "other" type. For 0 the CASE has no ELSE, so the result is NULL.
  return fmt::format(
      "IFNULL((SELECT type FROM element_types AS names WHERE list = {1} AND names.number = {0}.name AND type "
      "BETWEEN 0 AND {2}), CASE WHEN {0}.name <> 0 THEN {2} END)",
      source.table, int32_t{kNameList}, int32_t{kOtherName});
}

class Catalog {
 public:
  static const Catalog& Get() {
    static const Catalog catalog;
    return catalog;
  }

  const Field* Find(DQE::FieldId id) const {
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? nullptr : &found->second;
  }

 private:
  Catalog() {
    const Source& headers = AddTable<HeaderRow>();
    const Source& lines = AddTable<LineRow>();
    AddTransactionFields(headers, lines);

    const Source& activities = AddTable<ActivityRow>();
    for (const DQE::FlagField& flag : kActivityFlags) AddFlag(activities, flag);
    AddNames(activities, kActivityNames);

    AddTable<LinkRow>();
    // This table is not marked as transaction data, so a query on it passes BuildQuery for an
    // indexed file too.
    AddInteger(DQE::kBankTransactionNumber, AddSource("bank_transactions"), "bank_transactions.number");
    for (const DQE::ListTable& list : DQE::kListTables) AddList(list);
    AddNotes();
  }

  const Source& AddSource(std::string_view table, std::string filter = {}, bool isTransactionData = false) {
    return m_sources.emplace_back(Source{std::string(table), std::move(filter), isTransactionData});
  }

  void Add(DQE::FieldId id, Field field) {
    // A column without a field id is left out here, which lets AddTable pass on each column
    // unchecked. When an id is added twice, emplace keeps the first meaning.
    if (id != kNoField) m_fields.emplace(id, std::move(field));
  }

  void AddInteger(DQE::FieldId id, const Source& source, const std::string& sql) {
    Add(id, {&source, FieldType::kInteger, sql, sql});
  }

  template <class Row>
  const Source& AddTable() {
    const Source& source = AddSource(TableOf<Row>::kName, {}, /*isTransactionData=*/true);
    ForEachColumn(TableOf<Row>::kColumns,
                  [&]<class Record, class Value>(const Column<Record, Value>& column) {
                    const std::string name = fmt::format("{}.{}", source.table, column.name);
                    if constexpr (std::is_same_v<Value, BalType>) {
                      AddAmount(column.field, source, name, kBalMoney);
                      AddAmount(column.quantityField, source, name, kBalQuantity);
                    } else {
                      Add(column.field, {&source, kTypeOf<Value>, name, name});
                    }
                  });
    return source;
  }

  void AddAmount(DQE::FieldId id, const Source& source, const std::string& name, BalKind kind) {
    const std::string units = kind == kBalMoney ? name : name + "_quantity";
    const int kindFlag = kind == kBalMoney ? 0 : BalType::kQuantity;
    constexpr int kJudgedFlags = BalType::kQuantity | BalType::kError | BalType::kEmpty;
    // The flags must fit the kind that is asked for. Without an error the units are the answer,
    // and with one, empty or not, it is kAmountInError. Other combinations match no WHEN and give
    // NULL, such as a quantity read as money, or an empty amount without an error. Sorting goes by
    // the bare units.
    const std::string value =
        fmt::format("CASE {0}_flags & {1} WHEN {2} THEN {3} WHEN {4} THEN {6} WHEN {5} THEN {6} END", name,
                    kJudgedFlags, kindFlag, units, kindFlag | BalType::kError,
                    kindFlag | BalType::kError | BalType::kEmpty, kAmountInError);
    Add(id, {&source, FieldType::kDecimal, value, units});
  }

  void AddFlag(const Source& source, const DQE::FlagField& flag) {
    // With shift 3 and mask 1, a flag word of 12 gives 12 >> 3 & 1 = 1.
    AddInteger(flag.field, source, fmt::format("({}.flags >> {} & {})", source.table, flag.shift, flag.mask));
  }

  void AddNames(const Source& source, const NameFields& fields) {
    for (size_t type = 0; type < fields.size(); ++type) {
      // At most one of the four fields has a value in a row: for a name of type 1 the second holds
      // its number and the others are NULL. A NULL type matches none of them.
      AddInteger(fields[type], source,
                 fmt::format("CASE {} WHEN {} THEN {}.name END", NameTypeIn(source), type, source.table));
    }
  }

  // The flags of table 3 are kept in the line's own word.
  void AddTransactionFields(const Source& headers, const Source& lines) {
    for (const DQE::FlagField& flag : DQE::kFlagFields) {
      AddFlag(kHeaderFlagBits >> flag.shift & 1 ? headers : lines, flag);
    }
    // The main line is the one with bit 3 set in its flags. It must agree with the header in
    // memorized as well as in number, and a header without such a line gives NULL.
    AddInteger(
        DQE::kHeaderMainLine, headers,
        "(SELECT main.number FROM lines AS main WHERE master = headers.number AND (main.flags >> 3 & 1) = 1 "
        "AND main.memorized = headers.memorized)");

    AddNames(lines, kLineNames);
    const std::string kind = fmt::format("({} + {})", NameTypeIn(lines), int32_t{DQE::kCustomerName});
    AddInteger(DQE::kLineNameKind, lines, kind);
    AddInteger(DQE::kLineAlternateNameKind, lines, kind);
  }

  void AddList(const DQE::ListTable& list) {
    // at() throws for a list that kListOfTable does not have, so a new entry in DQE::kListTables
    // needs its number there too.
    std::string filter = fmt::format("element_types.list = {}", int32_t{kListOfTable.at(list.list)});
    // Sub-keys count from one and types from zero: sub-key 3 stands for type 2, and 0 for the
    // whole list.
    if (list.subKey != 0) filter += fmt::format(" AND element_types.type = {}", list.subKey - 1);

    // Each entry gets a source of its own although the table is the same. So a query that mixes
    // the fields of two such lists finds no base and is refused, where one shared source would ask
    // for rows that meet both filters.
    const Source& source = AddSource("element_types", filter);
    AddInteger(list.recordNumber, source, "element_types.number");
    if (list.list == DQE::kAccountsList) AddInteger(DQE::kAccountType, source, "element_types.type");
  }

  // Every name has notes, which are its description: empty when none is stored. Each stored element has a
  // row for its type.
  void AddNotes() {
    const Source& notes =
        AddSource("list_fields", fmt::format("list_fields.list = {} AND list_fields.field = {}",
                                             int32_t{kNameList}, int32_t{kFieldType}));
    AddInteger(DQE::kNoteOwner, notes, "list_fields.number");
    // The rows are those of the type field, and the description is looked up beside them, so that
    // a name without one still has a row. The result set then reports the empty text as no value.
    const std::string text = fmt::format(
        "IFNULL((SELECT value FROM list_fields AS notes WHERE notes.list = list_fields.list AND "
        "notes.number = list_fields.number AND notes.field = {}), '')",
        int32_t{kFieldDescription});
    Add(DQE::kNoteText, {&notes, FieldType::kText, text, text});
  }

  // A deque leaves its elements in place as it grows. In a vector, the pointers that the fields
  // keep to their sources would dangle.
  std::deque<Source> m_sources;
  std::unordered_map<DQE::FieldId, Field> m_fields;
};

}  // namespace

const Field* FindField(DQE::FieldId id) { return Catalog::Get().Find(id); }

// These three rely on their field ids being in the catalog and do not check for null. The
// constructor of Catalog must not call them, since it would enter its own unfinished static again.
const Source& Lines() { return *FindField(DQE::kLineNumber)->source; }
const Source& Headers() { return *FindField(DQE::kHeaderNumber)->source; }
const Source& Accounts() { return *FindField(DQE::kAccountType)->source; }

}  // namespace Storequery
