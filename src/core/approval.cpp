#include "vxtools/core/approval.h"

Util::Status ApprovalBase::ApproveHelper(ApproveLinkedList* list, const void* data) {
  if (!list) return Util::Status::GetSucceeded();

  const ApproveLinkedList::Walk walk(*list);
  for (const ApproveLinkedListElement* element = list->First(); element; element = element->Next()) {
    ApprovalBase* approver = element->GetData();
    if (!approver) continue;
    if (Util::Status vote = approver->ApprovePasser(approver, data); vote.Failed()) return vote;
  }
  return Util::Status::GetSucceeded();
}
