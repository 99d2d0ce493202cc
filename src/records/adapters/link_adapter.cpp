/*
 * Steps through a list of transaction links and copies the one reached into the LinkRecord behind
 * the caller's buffer. Next and Prev both go through MoveTo, which sets the position and the
 * current link together; CurrentLinkSides answers from that link, or with empty sides when there
 * is none.
 */
#include "vxtools/records/adapters/link_adapter.h"

#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/queries/dm_types.h"

namespace {

uint32_t WithFlagsOf(const IDBTransactionLink& link, uint32_t word) {
  const std::pair<LinkRecord::Flag, bool> flags[] = {
      {LinkRecord::kSecondary, link.isSecondary},
      {LinkRecord::kDirect, link.isDirect},
      {LinkRecord::kFirstIsSource, link.firstIsSource},
      {LinkRecord::kBillCreditPrinted, link.isBillCreditPrinted},
      {LinkRecord::kInformationOnly, link.isInformationOnly},
  };
  // Each listed flag is set or cleared, so a stale one in the caller's word does not survive,
  // while bits outside the list and the type bits are kept.
  for (const auto& [flag, isSet] : flags) word = isSet ? word | flag : word & ~flag;
  return (word & ~LinkRecord::kTypeBits) | (static_cast<uint32_t>(link.type) & LinkRecord::kTypeBits);
}

}  // namespace

IOReturnTag TransactionLinkIndexAdapter::Next(DBBuf& buf) { return MoveTo(m_position + 1, buf); }

IOReturnTag TransactionLinkIndexAdapter::Prev(DBBuf& buf) {
  // A position below 0 means that no link was reached yet, so going back starts at the last one.
  return m_position < 0 ? Last(buf) : MoveTo(m_position - 1, buf);
}

IDBIndexAdapter::LinkSides TransactionLinkIndexAdapter::CurrentLinkSides() {
  if (!m_current) return {};
  return {{m_current->first.view, m_current->first.exchangeRate},
          {m_current->second.view, m_current->second.exchangeRate}};
}

IOReturnTag TransactionLinkIndexAdapter::MoveTo(int32_t position, DBBuf& buf) {
  const IDBTransactionLink* link = m_links.GetAt(position);
  // A position outside the list changes nothing: a failed Next on the last link leaves that link
  // current.
  if (!link) return kIOFailed;

  m_position = position;
  m_current = link;
  return dynamic_cast<NullRecordBuffer*>(&buf) || FetchData(buf, *link) ? kIODone : kIOFailed;
}

bool TransactionLinkIndexAdapter::FetchData(DBBuf& buf, const IDBTransactionLink& link) {
  auto* buffer = dynamic_cast<DataDictRecordBuffer*>(&buf);
  auto* record = static_cast<LinkRecord*>(buffer ? buffer->GetDataBuf() : nullptr);
  if (!record) return false;

  record->target1 = link.first.target;
  record->target2 = link.second.target;
  record->transaction2 = link.second.transaction;
  record->amount =
      DMBalType(link.amount.c_str(), nullptr, link.quantity.c_str(), DMBalType::kQuantity).GetBalType();
  // Without a date the record keeps the one it had.
  if (link.date) record->date = DMDateType(link.date->c_str()).GetDateType();
  record->sibling = link.sibling;
  record->flags = WithFlagsOf(link, record->flags);
  record->billPayment = link.billPayment;
  return true;
}
