// Where headers and lines are kept: a shelf for the live transactions and one for the memorized, in the
// tables of an SQL-served file or in the record files of an indexed one. A shelf stores what it is given; the
// rules are in transactions.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/records/imports/entrybase.h"

namespace Entrybase {

enum ShelfKind { kLive, kMemorized };

class Shelf {
 public:
  static constexpr int kAllLines = -1;

  // kDBNotFound for a missing record. After any answer but kDBOk the record is as it was.
  virtual VXDBRetCode Load(uint32_t number, MasterType& header) const = 0;
  virtual VXDBRetCode Load(uint32_t number, TargType& line) const = 0;

  virtual VXDBRetCode Save(MasterType& header) const = 0;
  virtual VXDBRetCode Save(TargType& line) const = 0;

  virtual VXDBRetCode Erase(const MasterType& header) const = 0;
  virtual VXDBRetCode Erase(const TargType& line) const = 0;

  // At most `most` of a transaction's lines: the main line first, and then by number.
  virtual VXDBRetCode ListLines(uint32_t transaction, int most, std::vector<uint32_t>& numbers) const = 0;

 protected:
  ~Shelf() = default;
};

const Shelf& SqlShelf(ShelfKind kind);
const Shelf& IndexedShelf(ShelfKind kind);

// For ListLines. `sql` takes the transaction, whether it is memorized, and the limit.
VXDBRetCode QueryLineNumbers(const char* sql, uint32_t transaction, ShelfKind kind, int most,
                             std::vector<uint32_t>& numbers);

// What an indexed file needs beside its records and their segmented keys.
extern const char kIndexedShelfTables[];

}  // namespace Entrybase
