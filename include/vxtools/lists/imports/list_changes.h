// How Namebase asks before elements change, and tells afterwards.
#pragma once

#include <cstdint>

#include "vxbasekit/status.h"
#include "vxtools/core/approval.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

enum EdListMessage : int32_t {
  kElementChanged = 0,
  kElementAdded = 1,
  kElementDeleted = 2,
  kElementAboutToBeEdited = 15,  // Only for approvals.
};

struct EdListElementChange {
  EdListMessage message;
  EdListTag* list;
  const CAbstractEdListElement* element;  // Null when any of the list's elements may have changed.
};

// Sent for each element that this user writes, that is found changed by another, or that a rollback puts
// back.
struct CNotifyDataEdListElement : EdListElementChange, Notification<CNotifyDataEdListElement> {
  CNotifyDataEdListElement(EdListMessage what, EdListTag* of, const CAbstractEdListElement* which = nullptr)
      : EdListElementChange{what, of, which} {}
};

// Namebase passes each of those on as one of these, whoever sent it. While refreshing is suspended they are
// held back.
struct CNotifyDataEdListElementForUI : EdListElementChange, Notification<CNotifyDataEdListElementForUI> {
  explicit CNotifyDataEdListElementForUI(const EdListElementChange& change) : EdListElementChange(change) {}
};

// Between the two Namebase announces no change of any list. Pairs nest.
VXTOOLS_IMPORT void EdListDisableNotification();
VXTOOLS_IMPORT void EdListEnableNotification();

// The same for one list. With `announce`, the end of the outermost batch sends one notification for all.
VXTOOLS_IMPORT void EdListBeginChanges(EdListTag* list);
VXTOOLS_IMPORT void EdListEndChanges(EdListTag* list, bool announce);

// The question whether something may be done to an element.
struct VXTOOLS_IMPORT ApproveDataEdListElement {
  // The first approver's refusal, or success.
  Util::Status ApproveAll() const;

  EdListMessage message;
  const CAbstractEdListElement* element;
};

// Is asked from its construction to its destruction.
class VXTOOLS_IMPORT EdListElementApprover : public ApprovalBase {
 public:
  EdListElementApprover(const EdListElementApprover&) = delete;
  EdListElementApprover& operator=(const EdListElementApprover&) = delete;

  virtual Util::Status OnApprove(const ApproveDataEdListElement& question) = 0;

 protected:
  EdListElementApprover();
  ~EdListElementApprover();

 private:
  friend struct ApproveDataEdListElement;

  Util::Status ApprovePasser(ApprovalBase* target, const void* data) override;
};
