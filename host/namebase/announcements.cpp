/*
 * Tells listeners about changes to list elements, and lets callers drop, merge or delay those
 * messages. Announce sends a change at once unless notifications are disabled or the list has a
 * batch open; what it drops is not replayed, though the end of a batch can send one message for
 * the whole list. The relay hears each change sent and passes it on to the views, or queues it
 * while refreshes are suspended. Approvers are separate: they enlist themselves for as long as
 * they live.
 */
#include "namebase/announcements.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vxbasekit/ops.h"
#include "vxhost/list_refresh.h"
#include "vxtools/records/imports/list_element.h"

namespace {

constinit int notificationsDisabled = 0;
constinit int refreshSuspensions = 0;
constinit std::array<int, kEdListIdLimit> openBatches = {};

// Passes the changes on to the views, at once or when they may refresh again.
class ViewRelay final : CNotify<CNotifyDataEdListElement> {
 public:
  void SendHeld() {
    // The queue is emptied before anything is sent, so a change that is held during the sending
    // goes into a fresh queue, not the one being walked.
    for (const auto& [message, list, recNum] : std::exchange(m_held, {})) {
      std::optional<LentElement> element;
      if (recNum) element.emplace(list, *recNum);
      CNotifyDataEdListElementForUI({message, list, element ? &**element : nullptr}).NotifyAll();
    }
  }

 private:
  struct Held {
    EdListMessage message;
    EdListTag* list;
    std::optional<int32_t> recNum;
  };

  void OnNotify(const CNotifyDataEdListElement* change) override {
    if (!Host::ListRefreshIsSuspended()) return CNotifyDataEdListElementForUI(*change).NotifyAll();
    Held& held = m_held.emplace_back(Held{change->message, change->list});
    // Keeps the number, not the pointer: Announce destroys its element as soon as the listeners
    // return.
    if (change->element) held.recNum = change->element->GetRecNum();
  }

  std::vector<Held> m_held;
};

ViewRelay relay;

ApproveLinkedList& Approvers() {
  // Made at first use, so an approver with static storage can enlist whatever the order of
  // initialisation.
  static ApproveLinkedList approvers;
  return approvers;
}

bool MayAnnounce(const EdListTag* list) { return notificationsDisabled == 0 && openBatches[list->type] == 0; }

}  // namespace

void Namebase::Announce(EdListMessage message, EdListTag* list, int32_t recNum) {
  if (!MayAnnounce(list)) return;
  // A listener that gets no element takes every one for changed, so it is told even without memory.
  const std::unique_ptr<CAbstractEdListElement> element(
      EdListInstantiateClass(list, recNum, kFeatureGeneral));
  CNotifyDataEdListElement(message, list, element.get()).NotifyAll();
}

void EdListDisableNotification() { ++notificationsDisabled; }

void EdListEnableNotification() {
  if (VX_VERIFY(notificationsDisabled > 0)) --notificationsDisabled;
}

void EdListBeginChanges(EdListTag* list) { ++openBatches[list->type]; }

void EdListEndChanges(EdListTag* list, bool announce) {
  if (!VX_VERIFY(openBatches[list->type] > 0)) return;
  --openBatches[list->type];
  // With two batches open on a list, the inner end leaves the count at 1 and sends nothing; only
  // the outermost end's `announce` counts.
  if (announce && MayAnnounce(list)) CNotifyDataEdListElement(kElementChanged, list).NotifyAll();
}

void EdListRefreshSuspendNotification() { ++refreshSuspensions; }

void EdListRefreshResumeNotification() {
  if (refreshSuspensions > 0 && --refreshSuspensions == 0) relay.SendHeld();
}

bool Host::ListRefreshIsSuspended() { return refreshSuspensions > 0; }

Util::Status ApproveDataEdListElement::ApproveAll() const {
  return EdListElementApprover::ApproveHelper(&Approvers(), this);
}

EdListElementApprover::EdListElementApprover() { Approvers().Add(this); }

EdListElementApprover::~EdListElementApprover() { Approvers().Remove(this); }

Util::Status EdListElementApprover::ApprovePasser(ApprovalBase* target, const void* data) {
  return static_cast<EdListElementApprover*>(target)->OnApprove(
      *static_cast<const ApproveDataEdListElement*>(data));
}
