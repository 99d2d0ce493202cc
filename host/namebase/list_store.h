// The lists in the company file. Every write gives its element the list's next revision, so what another user
// has changed is found without reading the rest. A deleted element keeps its row, without fields.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct EdListRecord;

namespace Namebase {

class List;

inline constexpr char kListTables[] = R"(
  CREATE TABLE list_elements(
    list INTEGER, number INTEGER, revision INTEGER NOT NULL, PRIMARY KEY(list, number)) WITHOUT ROWID;
  CREATE UNIQUE INDEX list_elements_by_revision ON list_elements(list, revision);
  CREATE TABLE list_fields(
    list INTEGER, number INTEGER, field INTEGER, value NOT NULL, PRIMARY KEY(list, number, field)) WITHOUT ROWID;
)";

// The field under which the custom value of position 0 is stored. The others follow.
inline constexpr int kFirstCustomValueField = 1000;

inline constexpr int32_t kHighestRecNum = 1'000'000;

struct StoredElement {
  int32_t recNum;
  int64_t revision;
  std::shared_ptr<EdListRecord> record;  // Null when it is deleted.
};

// Those written after `revision`, oldest first. Nothing when they cannot be read, or are damaged.
std::optional<std::vector<StoredElement>> ReadElementsSince(List& list, int64_t revision);

// Call inside a transaction, which fails if this does.
bool WriteElement(List& list, const StoredElement& element);

}  // namespace Namebase
