/*
 * Keeps headers and lines in two SQL tables, where a memorized flag on each row splits a table
 * into a live and a memorized shelf. Two constant shelf objects, picked by kind, bind that flag
 * into their statements, so one shelf does not load, list or erase the other's rows. Saving first
 * looks at the opposite shelf and refuses a number that is in use there.
 */
#include "entrybase/shelf.h"
#include "storequery/rows.h"
#include "vaultserve/database.h"

namespace Entrybase {
namespace {

using Storequery::HeaderRow;
using Storequery::LineRow;
using Vaultserve::Query;
using Vaultserve::Sql;

// The values must be bound in this order: the number, then the memorized flag.
template <class Row>
std::string OnOneRow(const char* verb) {
  return std::string(verb) + " FROM " + std::string(Storequery::TableOf<Row>::kName) +
         " WHERE number = ? AND memorized = ?";
}

// Both shelves share the two tables.
class TableShelf final : public Shelf {
 public:
  constexpr explicit TableShelf(ShelfKind kind) : m_kind(kind) {}

  VXDBRetCode Load(uint32_t number, MasterType& header) const override {
    return LoadRow<HeaderRow, MasterFields>(number, header);
  }
  VXDBRetCode Load(uint32_t number, TargType& line) const override {
    return LoadRow<LineRow, TargFields>(number, line);
  }

  VXDBRetCode Save(MasterType& header) const override { return SaveOwnRow(HeaderRow{header, IsMemorized()}); }
  VXDBRetCode Save(TargType& line) const override { return SaveOwnRow(LineRow{line, IsMemorized()}); }

  VXDBRetCode Erase(const MasterType& header) const override { return EraseRow<HeaderRow>(header.number); }
  VXDBRetCode Erase(const TargType& line) const override { return EraseRow<LineRow>(line.number); }

  VXDBRetCode ListLines(uint32_t transaction, int most, std::vector<uint32_t>& numbers) const override {
    return QueryLineNumbers(
        "SELECT number FROM lines WHERE master = ? AND memorized = ? ORDER BY (flags >> 3 & 1) DESC, number "
        "LIMIT ?",
        transaction, m_kind, most, numbers);
  }

 private:
  bool IsMemorized() const { return m_kind == kMemorized; }

  template <class Row, class Fields>
  VXDBRetCode LoadRow(uint32_t number, Fields& record) const {
    // Built once per row type; both shelves can share the text because the flag is bound, not
    // written into it.
    static const std::string select = OnOneRow<Row>("SELECT *");
    Query query(Sql(), select, number, IsMemorized());
    // The caller's record stays as it was when no row comes, since it is assigned only after a
    // full read.
    if (!query.Next()) return query.WhyNoRow();

    Row row;
    Storequery::RowReader(query).ReadRow(row);
    record = std::move(row);
    return kDBOk;
  }

  // Never in place of the other shelf's record of that number.
  template <class Row>
  VXDBRetCode SaveOwnRow(const Row& row) const {
    static const std::string select = OnOneRow<Row>("SELECT 1");
    if (Sql().Integer(select, row.number, !IsMemorized())) return kDBBadArgument;
    return Storequery::SaveRow(Sql(), row);
  }

  template <class Row>
  VXDBRetCode EraseRow(uint32_t number) const {
    static const std::string erase = OnOneRow<Row>("DELETE");
    return Sql().Run(erase, number, IsMemorized());
  }

  ShelfKind m_kind;
};

// SqlShelf uses the kind as the index, so the order here must follow the values of ShelfKind.
constexpr TableShelf kShelves[] = {TableShelf(kLive), TableShelf(kMemorized)};

}  // namespace

const Shelf& SqlShelf(ShelfKind kind) { return kShelves[kind]; }

// `sql` must take the transaction, the memorized flag and the limit, in that order, and give the
// number as its first column. What `numbers` held before is dropped.
VXDBRetCode QueryLineNumbers(const char* sql, uint32_t transaction, ShelfKind kind, int most,
                             std::vector<uint32_t>& numbers) {
  Query lines(Sql(), sql, transaction, kind == kMemorized, most);
  numbers.clear();
  while (lines.Next()) numbers.push_back(static_cast<uint32_t>(lines.Integer(0)));
  return lines.Result();
}

}  // namespace Entrybase
