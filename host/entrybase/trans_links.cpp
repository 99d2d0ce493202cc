/*
 * Collects the links of one transaction to others, each with the view of the linked transaction. A
 * file served from SQL answers through a link list, while other files are walked with a cursor and
 * a header lookup per link. Both ways return nullopt on failure, which keeps an empty list
 * distinct from an error, and the result is then copied into memory from the memory manager.
 */
#include <memory>
#include <optional>
#include <vector>

#include "vaultserve/database.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Links = std::optional<std::vector<TransLink>>;

// A cursor would serve here too, but could not tell a failure from the end.
Links QueryLinks(int32_t transNum) {
  IDBTransactionLinkList list;
  if (list.Load(transNum).Failed()) return std::nullopt;

  std::vector<TransLink> links;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const IDBTransactionLink::Side& other = list.GetAt(i)->second;
    links.push_back({static_cast<uint32_t>(other.transaction), TViewType{other.view}});
  }
  return links;
}

// The view starts as kNoView and is filled in from the linked header; the modification time comes
// along and is not used.
Links WalkLinks(int32_t transNum) {
  std::vector<TransLink> links;
  LinkRecord record;
  DataDictRecordBuffer buffer(&record, LinkDictionary());
  DBKey cursor(kLinksFile, transNum);
  IOReturnTag at = cursor.First(buffer);
  for (; at == kIODone; at = cursor.Next(buffer)) {
    TransLink& link = links.emplace_back(static_cast<uint32_t>(record.transaction2), kNoView);
    uint32_t modTime = 0;
    // A header that is not found does not count as a failure here, so its link stays in the list.
    if (!MasterType::RetrieveModTime(link.transNum, &link.view, &modTime)) return std::nullopt;
  }
  // Running out of links shows as kIONotFound. Another tag, or a negative last result, means the
  // list may be incomplete.
  if (at != kIONotFound || GetLastDbResult() < 0) return std::nullopt;
  return links;
}

Links ReadLinks(int32_t transNum) {
  // A transaction that is not saved yet has none, and to the query 0 would mean those of all.
  if (transNum == 0) return std::vector<TransLink>();

  // Held until the links are read, so that links and headers come from the same bracket.
  const ReadBracket snapshot;
  if (!snapshot.IsOpen()) return std::nullopt;
  const bool isServedFromSql = Vaultserve::Database::Current().GetKind() == DBMgr::kSqlFile;
  return isServedFromSql ? QueryLinks(transNum) : WalkLinks(transNum);
}

}  // namespace

bool ReadLinksTrans2Trans(uint32_t transNum, TransLinks* links) {
  *links = {};
  const Links read = ReadLinks(static_cast<int32_t>(transNum));
  if (!read) return false;

  links->entries.reset(
      static_cast<TransLink*>(Util::GetMemoryManager().Allocate(read->size() * sizeof(TransLink))));
  if (!links->entries) return false;
  // The memory is raw, so the links are constructed in it, not assigned.
  std::uninitialized_copy(read->begin(), read->end(), links->entries.get());
  links->count = read->size();
  return true;
}
