// Approvals: before a change is made, those whom it concerns may refuse it. Approvers are asked oldest
// first, and may come and go while they are being asked.
#pragma once

#include "vxbasekit/status.h"
#include "vxtools/core/listener_list.h"
#include "vxtools/export.h"

class ApprovalBase;
using ApproveLinkedList = ListenerList<ApprovalBase>;
using ApproveLinkedListElement = ApproveLinkedList::Element;

// An approver of any type of change.
class VXTOOLS_API ApprovalBase {
 public:
  // Asks `target`, an approver of the same type as this one, about `data`. A failure is a refusal.
  virtual Util::Status ApprovePasser(ApprovalBase* target, const void* data) = 0;

 protected:
  ~ApprovalBase() = default;

  // The first refusal among the approvers of `list`, after which nobody else is asked; success when there
  // is none, or no list.
  static Util::Status ApproveHelper(ApproveLinkedList* list, const void* data);
};
