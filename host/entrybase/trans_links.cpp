#include <memory>
#include <optional>
#include <vector>

#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

std::optional<std::vector<TransLink>> ReadLinks(uint32_t transNum) {
  const ReadBracket snapshot;
  if (!snapshot.IsOpen()) return std::nullopt;

  // Only the database's own answer tells a failure from the end.
  SetLastDbResult(kDBOk);
  std::vector<TransLink> links;
  LinkRecord record;
  DataDictRecordBuffer buffer(&record, LinkDictionary());
  DBKey cursor(kLinksFile, static_cast<int32_t>(transNum));
  IOReturnTag at = cursor.First(buffer);
  for (; at == kIODone; at = cursor.Next(buffer)) {
    links.push_back({static_cast<uint32_t>(record.transaction2), kNoView});
  }
  if (at != kIONotFound || GetLastDbResult() < 0) return std::nullopt;

  for (TransLink& link : links) {
    uint32_t modTime = 0;
    if (!MasterType::RetrieveModTime(link.transNum, &link.view, &modTime)) return std::nullopt;
  }
  return links;
}

}  // namespace

bool ReadLinksTrans2Trans(uint32_t transNum, TransLinks* links) {
  *links = {};
  const auto read = ReadLinks(transNum);
  if (!read) return false;

  links->entries.reset(static_cast<TransLink*>(Util::GetMemoryManager().Allocate(read->size() * sizeof(TransLink))));
  if (!links->entries) return false;
  std::uninitialized_copy(read->begin(), read->end(), links->entries.get());
  links->count = read->size();
  return true;
}
