// The adapter under the cursors over the transaction links of an SQL-served company file.
//
// It holds a read bracket, and loads the links when it is made. A move fills the LinkRecord of a
// DataDictRecordBuffer. Unlike other adapters it answers kIOFailed at either end, where it keeps its place;
// so it does when the links could not be loaded, and for any other buffer but a NullRecordBuffer.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/cursors/adapters.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/transactions/transaction_manager.h"

class VXTOOLS_API TransactionLinkIndexAdapter final : public IDBIndexAdapter {
 public:
  // The links of one transaction, or for 0 all.
  explicit TransactionLinkIndexAdapter(int32_t transaction = 0) { m_links.Load(transaction); }

  // Before any other move, Next is First and Prev is Last.
  IOReturnTag First(DBBuf& buf) override { return MoveTo(0, buf); }
  IOReturnTag Next(DBBuf& buf) override;
  IOReturnTag Prev(DBBuf& buf) override;
  IOReturnTag Last(DBBuf& buf) override { return MoveTo(m_links.GetCount() - 1, buf); }

  // Links cannot be looked up.
  IOReturnTag Find(DBBuf&, int32_t, int32_t) override { return kIONotFound; }

  int32_t CurrentRecNum() override { return m_current ? m_current->id : 0; }
  int32_t CurrentKey() override { return m_current ? m_current->first.transaction : 0; }
  LinkSides CurrentLinkSides() override;

 private:
  IOReturnTag MoveTo(int32_t position, DBBuf& buf);
  static bool FetchData(DBBuf& buf, const IDBTransactionLink& link);

  ReadBracket m_bracket;
  IDBTransactionLinkList m_links;
  int32_t m_position = -1;
  const IDBTransactionLink* m_current = nullptr;
};
