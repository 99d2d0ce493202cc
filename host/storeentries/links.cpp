/*
 * Stores, deletes and loads the links between transactions. Writing and deleting go to an SQL
 * table or to the links file, depending on the kind of the current database. Load reads through
 * SQL and turns each row into a link whose amounts and date are texts, with the view and exchange
 * rate of both transactions beside them.
 */
#include <cstddef>

#include "storequery/result_set.h"
#include "storequery/rows.h"
#include "vaultserve/database.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/record_files.h"

namespace {

using Storequery::FieldType;
using Storequery::LinkRow;
using Vaultserve::Database;

// The link's own columns, then the view and the exchange rate of each side.
constexpr char kLinksInRange[] = R"(
  SELECT links.*, one.view, IFNULL(one.exchange_rate, 1), two.view, IFNULL(two.exchange_rate, 1) FROM links
  LEFT JOIN headers AS one ON one.number = transaction1 LEFT JOIN headers AS two ON two.number = transaction2
  WHERE transaction1 BETWEEN ? AND ? ORDER BY transaction1, links.number)";

bool IsServedFromSql() { return Database::Current().GetKind() == DBMgr::kSqlFile; }

Util::TString TextOf(FieldType type, int64_t value) {
  Storequery::NumberText text;
  return Storequery::FormatValue(type, value, text);
}

Util::TString AmountText(const BalType& amount, BalKind kind) {
  // A link has one amount, of one kind. ReadLink asks for it both as money and as quantity, and
  // the kind that does not match stays empty.
  if (amount.GetKind() != kind || amount.IsEmpty()) return {};
  return TextOf(FieldType::kDecimal,
                amount.IsError() ? Storequery::kAmountInError : amount.GetValue().GetUnits());
}

IDBTransactionLink ReadLink(const Vaultserve::Query& query) {
  Storequery::RowReader reader(query);
  LinkRow row;
  reader.ReadRow(row);

  const auto has = [&](LinkRecord::Flag flag) { return (row.flags & flag) != 0; };
  IDBTransactionLink link = {
      .id = row.number,
      .first = {row.transaction1, row.target1},
      .second = {row.transaction2, row.target2},
      .amount = AmountText(row.amount, kBalMoney),
      .quantity = AmountText(row.amount, kBalQuantity),
      .sibling = row.sibling,
      .billPayment = row.billPayment,
      .type = static_cast<LinkTypeType>(row.flags & LinkRecord::kTypeBits),
      .isSecondary = has(LinkRecord::kSecondary),
      .isDirect = has(LinkRecord::kDirect),
      .firstIsSource = has(LinkRecord::kFirstIsSource),
      .isBillCreditPrinted = has(LinkRecord::kBillCreditPrinted),
      .isInformationOnly = has(LinkRecord::kInformationOnly),
  };
  // An empty text, not a missing one: a reader's record must not keep the date of the link before.
  link.date = row.date.IsZero() ? Util::TString() : TextOf(FieldType::kDate, row.date.Get());
  // The reader goes on where ReadRow stopped, so this order must match the SELECT: view and rate
  // of the first side, then of the second. A side without a header gets the rate 1.
  for (IDBTransactionLink::Side* side : {&link.first, &link.second}) {
    reader.Read(side->view);
    reader.Read(side->exchangeRate);
  }
  return link;
}

}  // namespace

const DataDictInfo& LinkDictionary() {
  // Describes the record by field type and offset up to the end mark. The first transaction and
  // the link's number are not in it, because they are passed to DBRecord as the key.
  static VXDataDict fields[] = {
      {VXDL_FIELD_LONG, 0, offsetof(LinkRecord, target1)},
      {VXDL_FIELD_LONG, 0, offsetof(LinkRecord, target2)},
      {VXDL_FIELD_LONG, 0, offsetof(LinkRecord, transaction2)},
      {VXDL_FIELD_AMOUNT, 0, offsetof(LinkRecord, amount)},
      {VXDL_FIELD_DATE32, 0, offsetof(LinkRecord, date)},
      {VXDL_FIELD_LONG, 0, offsetof(LinkRecord, sibling)},
      {VXDL_FIELD_ULONG, 0, offsetof(LinkRecord, flags)},
      {VXDL_FIELD_LONG, 0, offsetof(LinkRecord, billPayment)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(LinkRecord));
  return dictionary;
}

bool WriteTransactionLink(int32_t transaction1, int32_t linkId, const LinkRecord& link) {
  if (IsServedFromSql())
    return SaveRow(Database::Current().Sql(), LinkRow{link, transaction1, linkId}) == kDBOk;

  // The buffer needs a record that it may write to, and the caller's is const.
  LinkRecord record = link;
  DataDictRecordBuffer buffer(&record, LinkDictionary());
  return DBRecord(kLinksFile, transaction1, linkId).Write(buffer);
}

bool DeleteTransactionLink(int32_t transaction1, int32_t linkId) {
  if (!IsServedFromSql()) return DBRecord(kLinksFile, transaction1, linkId).Delete() == kIODone;

  Vaultserve::Connection& sql = Database::Current().Sql();
  // SQL also succeeds when no row matches, so the count of changed rows tells whether there was a
  // link to delete.
  return sql.Run("DELETE FROM links WHERE transaction1 = ? AND number = ?", transaction1, linkId) == kDBOk &&
         sql.ChangedRows() > 0;
}

Util::Status IDBTransactionLinkList::Load(int32_t transaction) {
  const bool isAll = transaction == 0;
  // Transaction 0 asks for all links by way of the widest range, while 17 becomes BETWEEN 17 AND
  // 17. A link is found by its first transaction, not by its second.
  Vaultserve::Query links(Database::Current().Sql(), kLinksInRange, isAll ? INT32_MIN : transaction,
                          isAll ? INT32_MAX : transaction);
  m_links.clear();
  while (links.Next()) m_links.push_back(ReadLink(links));
  // Next stops in the same way at the end and on a failure; only the result tells them apart.
  // After a failure no partial list is left.
  if (links.Result() == kDBOk) return Util::Status::GetSucceeded();

  m_links.clear();
  return Storequery::DatabaseFailure(links.Result());
}
