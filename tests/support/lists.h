// Short ways to look at the editable lists.
#pragma once

#include <string>
#include <vector>

#include "vxhost/lists.h"
#include "vxtools/transactions/transaction_manager.h"

namespace Support {

// Runs `work` in one write bracket, and answers how that ended.
template <class Work>
int32_t InWriteBracket(Work work) {
  if (const int32_t refusal = TransactionManager::BeginTransaction()) return refusal;
  work();
  return TransactionManager::EndTransaction();
}

inline std::vector<std::string> QualifiedNames(EdListTag* list, const std::vector<int32_t>& recNums) {
  std::vector<std::string> names;
  for (const int32_t recNum : recNums) names.emplace_back(LentElement(list, recNum)->GetQualifiedName());
  return names;
}

// In view order.
inline std::vector<int32_t> RecNums(EdListTag* list) {
  std::vector<int32_t> recNums;
  for (int32_t position = 1; const int32_t recNum = EdListGetRecNumAt(list, position); ++position)
    recNums.push_back(recNum);
  return recNums;
}

inline std::vector<std::string> QualifiedNames(EdListTag* list) {
  return QualifiedNames(list, RecNums(list));
}

}  // namespace Support
