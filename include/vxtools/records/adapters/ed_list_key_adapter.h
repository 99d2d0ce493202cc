// Asks the query engine how far the record numbers of one editable list go. It opens no bracket.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Which of a list's tables. Only the names have more than one.
enum DBEdListKeyAdapterSubKey : int32_t {
  kOnlyTable = 0,
  kCustomersTable = 1,
  kVendorsTable = 2,
  kEmployeesTable = 3,
  kOtherNamesTable = 4,
};

class VXTOOLS_API DBEdListKeyAdapter {
 public:
  // `listId` is as in DQE::kListTables.
  explicit DBEdListKeyAdapter(int32_t listId) : m_listId(listId) {}

  // The highest in use: 0 for an empty list, and -1 for an unknown one and when the query fails.
  int32_t GetLastRecNum() const;

  bool Exists() const;

 protected:
  // The same for one table. A list with one table ignores `subKey`.
  int32_t DoGetLastRecNum(DBEdListKeyAdapterSubKey subKey) const;

 private:
  int32_t m_listId;
};
